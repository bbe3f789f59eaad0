#pragma once
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace tricklet {

class CanvasGroup;
class Graphic;
class RectTransform;
struct TweenState;

enum class RotateMode {
    Shortest,   // turn the short way round (350 to 10 degrees is a turn of +20)
    Beyond360,  // turn by exactly the difference asked for, whole turns included
};

// A handle on a running tween. Tweens run on scaled game time (unless `setRealTime`), start
// counting on the frame after the one that made them, read their start values when they
// start (after any delay), and end silently, without their completion callback, when
// their target (or linked owner) is destroyed. The handle may be dropped: the tween runs on.
//
//   Tween::fade(*fadePanel, 1, 0.2f).setEase(Ease::OutCubic);
//   Tween::rotateBy(animal, 90, 0.75f).onComplete([this] { canDrop = true; });
//   Tween::delayedCall(*this, 0.1f, [this] { addItem(33); }, /*realTime*/ true);
class Tween {
  public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> state) : state_(std::move(state)) {}

    // ---- what can be tweened ----
    static Tween fade(CanvasGroup& group, float to, float duration);
    static Tween fade(Graphic& graphic, float to, float duration);  // the colour's alpha
    static Tween moveAnchored(RectTransform& rect, Vec2 to, float duration, bool snapping = false);
    static Tween moveAnchoredBy(RectTransform& rect, Vec2 by, float duration,
                                bool snapping = false);
    static Tween moveLocal(RectTransform& rect, Vec2 to, float duration, bool snapping = false);
    static Tween moveLocalBy(RectTransform& rect, Vec2 by, float duration, bool snapping = false);
    static Tween move(RectTransform& rect, Vec2 worldTo, float duration, bool snapping = false);
    // Hops `jumps` times along the way, each hop `power` units high, landing on `to`.
    static Tween localJump(RectTransform& rect, Vec2 to, float power, int jumps, float duration,
                           bool snapping = false);
    static Tween localJumpBy(RectTransform& rect, Vec2 by, float power, int jumps, float duration,
                             bool snapping = false);
    static Tween anchoredJump(RectTransform& rect, Vec2 to, float power, int jumps, float duration,
                              bool snapping = false);
    static Tween rotate(RectTransform& rect, float degrees, float duration,
                        RotateMode mode = RotateMode::Shortest);
    static Tween rotateBy(RectTransform& rect, float degrees, float duration,
                          RotateMode mode = RotateMode::Beyond360);
    static Tween scale(RectTransform& rect, Vec2 to, float duration);
    static Tween scale(RectTransform& rect, float to, float duration);
    // Shakes the anchored position about where it is and puts it back there at the end:
    // about `vibrato` wobbles a second, each up to `strength` units from the start, turning
    // by 180 degrees give or take `randomness` degrees from the last, shrinking to nothing
    // when `fadeOut`. Uses the game's Random, so seeded runs shake alike. A shake started
    // while another still shakes the same rectangle first completes that one (back at its
    // start, its callback called), so quick taps never leave the rectangle off its place.
    static Tween shakeAnchored(RectTransform& rect, float duration, float strength = 100,
                               int vibrato = 10, float randomness = 90, bool snapping = false,
                               bool fadeOut = true);
    static Tween shakeAnchored(RectTransform& rect, float duration, Vec2 strength, int vibrato = 10,
                               float randomness = 90, bool snapping = false, bool fadeOut = true);
    // Any number: `fn` gets the value each frame, while `owner` lives.
    static Tween value(const Object& owner, float from, float to, float duration,
                       std::function<void(float)> fn);
    // Calls `fn` once, `seconds` from now, while `owner` lives; real (unscaled) time when
    // `realTime`, so a time scale of 0 or 2 does not change it.
    static Tween delayedCall(const Object& owner, float seconds, std::function<void()> fn,
                             bool realTime = false);

    // Every tween of `target` (a component, or a game object for all of its components'),
    // stopped where it is, or run to its end and completed. Returns how many.
    static int killTweensOf(const Object& target, bool complete = false);
    static int countTweensOf(const Object& target);

    // ---- settings (before the tween starts) ----
    Tween& setEase(Ease ease);
    Tween& setDelay(float seconds);
    Tween& setRealTime(bool realTime = true);
    // Also ends (silently) when `owner` is destroyed.
    Tween& setLink(const Object& owner);
    Tween& onComplete(std::function<void()> fn);

    void kill(bool complete = false);
    // Still running: not finished, not killed, its target alive.
    bool isActive() const;
    bool isComplete() const;
    explicit operator bool() const { return state_ != nullptr; }

  private:
    std::shared_ptr<TweenState> state_;
};

}  // namespace tricklet
