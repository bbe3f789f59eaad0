#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "backends/headless/HeadlessClock.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace tricklet {

class FakeAdSdk;
class FakeReachability;
class FakeAttribution;
class RecordingAudioDevice;
class TempDir;

// Plays the real game on the headless backend, through the real event system, as a
// person would: it finds objects on the screen by path, puts a finger on them, waits on
// a virtual clock, and reads back the screen, the log and the stored state.
class Player {
  public:
    struct Options {
        std::filesystem::path content = TRICKLET_CONTENT_DIR;
        std::string scene;  // loaded at once when given
        std::string language = "en";
        uint64_t seed = 1;
        bool echoLog = false;  // also print the log as it is written
        // Installs the scriptable ad SDK, network and attribution fakes (and the shipped
        // build settings); the app turns this off and installs the desktop services.
        bool fakeServices = true;
        // Where the preference store lives; empty gives this Player a fresh temporary
        // directory, removed with it, so no test ever touches the player's own data.
        std::filesystem::path dataDir;
    };

    Player();
    explicit Player(Options options);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    Engine& engine() { return *engine_; }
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

    const LogCapture& log() const { return *log_; }
    bool logContains(std::string_view text) const { return log_->contains(text); }
    const std::string& lastError() const { return lastError_; }

    // The service fakes (only with Options::fakeServices).
    FakeAdSdk& ads() { return *ads_; }
    FakeReachability& network() { return *network_; }
    FakeAttribution& attribution() { return *attribution_; }

    // The preference store's directory for this run.
    const std::filesystem::path& dataDir() const { return dataDir_; }
    // The headless sound device and what it has heard (installs a fresh recorder when
    // another device is playing).
    RecordingAudioDevice& sounds();

    // The canvas point a finger would aim at on this object (its rectangle's centre).
    std::optional<Vec2> aimAt(std::string_view path);

  private:
    void setUp();
    Options options_;
    std::unique_ptr<LogCapture> log_;
    std::unique_ptr<Engine> engine_;
    HeadlessClock clock_;
    Vec2 finger_{0, 0};
    bool fingerDown_ = false;
    std::string lastError_;
    FakeAdSdk* ads_ = nullptr;
    FakeReachability* network_ = nullptr;
    FakeAttribution* attribution_ = nullptr;
    std::unique_ptr<TempDir> tempData_;
    std::filesystem::path dataDir_;
};

}  // namespace tricklet
