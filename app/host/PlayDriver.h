#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "backends/headless/HeadlessClock.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace tricklet {

// Plays a running game on the virtual clock, through the real event system, as a person
// would: it finds objects on the screen by path, puts a finger on them, waits, and reads
// back the screen and the log. Scripts (`tricklet --headless --script`) and the tests'
// Player drive the game through it.
class PlayDriver {
  public:
    PlayDriver(Engine& engine, const LogCapture& log)
        : engine_(engine), log_(log), clock_(engine) {}
    PlayDriver(const PlayDriver&) = delete;
    PlayDriver& operator=(const PlayDriver&) = delete;

    Engine& engine() { return engine_; }
    void loadScene(const std::string& name);

    // An object by its path from a scene root, active or not.
    GameObject* find(std::string_view path) const;
    bool isActive(std::string_view path) const;

    // Pointer input, aimed at the centre of an object's rectangle on screen. Each returns
    // false (with `lastError()` saying why) when the object is not there or not visible;
    // what the finger actually hits is up to the screen, as for a person.
    bool tap(std::string_view path);
    bool press(std::string_view path);  // the finger goes down and stays
    void release();                     // lifts it where it is
    bool drag(std::string_view from, std::string_view to);
    void tapAt(Vec2 canvas);
    void pressAt(Vec2 canvas);
    void moveTo(Vec2 canvas);
    void releaseAt(Vec2 canvas);
    void dragBetween(Vec2 fromCanvas, Vec2 toCanvas, int steps = 8);

    void advance(float seconds) { clock_.advance(seconds); }
    void frames(int n = 1) { clock_.frames(n); }

    const LogCapture& log() const { return log_; }
    bool logContains(std::string_view text) const { return log_.contains(text); }
    const std::string& lastError() const { return lastError_; }

    // The canvas point a finger would aim at on this object (its rectangle's centre).
    std::optional<Vec2> aimAt(std::string_view path);

  private:
    Engine& engine_;
    const LogCapture& log_;
    HeadlessClock clock_;
    Vec2 finger_{0, 0};
    bool fingerDown_ = false;
    std::string lastError_;
};

}  // namespace tricklet
