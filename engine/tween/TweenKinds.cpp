// The tweens of rectangles, canvas groups and graphics. Each reads its start value when it
// starts and lands exactly on its end value on its last frame.
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Graphics.h"

namespace tricklet {

namespace {

constexpr float kPi = 3.14159265358979f;

// Registers the tween with both the component and its game object, so that it can be found by
// either. The apply functions below hold plain pointers to the component, which relies on a tween
// ending when its target is destroyed.
Tween startOn(Component& target, float duration, TweenState::Apply apply) {
    return Tween(Engine::current().system<TweenSystem>().start(target, &target.gameObject(),
                                                               duration, std::move(apply)));
}

Vec2 snap(Vec2 v, bool on) {
    return on ? Vec2{std::round(v.x), std::round(v.y)} : v;
}

// The turn from `from` to `to` the short way round, in (-180, 180].
float shortestTurn(float from, float to) {
    // `fmod` keeps the sign of the difference, so `d` lies between -360 and 360 and one correction
    // is enough. From 10 to 350 it is 340, which becomes -20; a half turn of -180 becomes 180.
    float d = std::fmod(to - from, 360.f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

// The coordinates a tween works in. The start value must be read in the same space that later
// frames write, or the rectangle would jump on its first frame.
enum class Space { Anchored, Local, World };

Vec2 read(const RectTransform& r, Space s) {
    switch (s) {
        case Space::Anchored:
            return r.anchoredPosition;
        case Space::Local:
            return r.localPosition();
        case Space::World:
            return r.position();
    }
    return {};
}

void write(RectTransform& r, Space s, Vec2 v) {
    switch (s) {
        case Space::Anchored:
            r.anchoredPosition = v;
            break;
        case Space::Local:
            r.setLocalPosition(v);
            break;
        case Space::World:
            r.setPosition(v);
            break;
    }
}

// Shared by all the move tweens. The closure keeps `from` and `to` between frames and fills them
// in on the begin call, so a relative move adds `target` to where the rectangle is once any delay
// is over, not to where it was when the tween was made.
Tween moveIn(RectTransform& r, Space space, Vec2 target, bool relative, float duration,
             bool snapping) {
    RectTransform* rp = &r;
    return startOn(r, duration,
                   [rp, space, target, relative, snapping, from = Vec2{}, to = Vec2{}](
                       bool begin, float e, float) mutable {
                       if (begin) {
                           from = read(*rp, space);
                           to = relative ? from + target : target;
                           return;
                       }
                       // Only the written position is rounded. `from` and `to` keep their
                       // fractions, so rounding errors do not build up from frame to frame.
                       write(*rp, space, snap(lerp(from, to, e), snapping));
                   });
}

Tween jumpIn(RectTransform& r, Space space, Vec2 target, bool relative, float power, int jumps,
             float duration, bool snapping) {
    RectTransform* rp = &r;
    // Zero jumps would give a flat path, and a negative count would make `hop` negative and bend
    // the path the wrong way.
    jumps = std::max(1, jumps);
    return startOn(r, duration,
                   [rp, space, target, relative, power, jumps, snapping, from = Vec2{},
                    to = Vec2{}](bool begin, float e, float t) mutable {
                       if (begin) {
                           from = read(*rp, space);
                           to = relative ? from + target : target;
                           return;
                       }
                       // The way along follows the easing; each hop is a parabola over its share of
                       // the time.
                       Vec2 p = lerp(from, to, e);
                       // The share of the current hop that has passed. With 2 jumps, a time share
                       // of 0.25 gives 0.5, the top of the first hop, and 0.5 gives 0, the landing
                       // between the two.
                       const float hop =
                           t >= 1 ? 0.f : std::fmod(t * static_cast<float>(jumps), 1.f);
                       // `hop * (1 - hop)` peaks at 0.25, so the factor 4 makes the top of each
                       // hop exactly `power` above the path.
                       p.y += power * 4 * hop * (1 - hop);
                       write(*rp, space, snap(p, snapping));
                   });
}

}  // namespace

Tween Tween::fade(CanvasGroup& group, float to, float duration) {
    CanvasGroup* g = &group;
    return startOn(group, duration, [g, to, from = 0.f](bool begin, float e, float) mutable {
        if (begin)
            from = g->alpha;
        else
            g->alpha = lerp(from, to, e);
    });
}

// Only the alpha is written, so the other colour channels can be changed while the fade runs.
Tween Tween::fade(Graphic& graphic, float to, float duration) {
    Graphic* g = &graphic;
    return startOn(graphic, duration, [g, to, from = 0.f](bool begin, float e, float) mutable {
        if (begin)
            from = g->color.a;
        else
            g->color.a = lerp(from, to, e);
    });
}

Tween Tween::moveAnchored(RectTransform& r, Vec2 to, float d, bool snapping) {
    return moveIn(r, Space::Anchored, to, false, d, snapping);
}
Tween Tween::moveAnchoredBy(RectTransform& r, Vec2 by, float d, bool snapping) {
    return moveIn(r, Space::Anchored, by, true, d, snapping);
}
Tween Tween::moveLocal(RectTransform& r, Vec2 to, float d, bool snapping) {
    return moveIn(r, Space::Local, to, false, d, snapping);
}
Tween Tween::moveLocalBy(RectTransform& r, Vec2 by, float d, bool snapping) {
    return moveIn(r, Space::Local, by, true, d, snapping);
}
Tween Tween::move(RectTransform& r, Vec2 worldTo, float d, bool snapping) {
    return moveIn(r, Space::World, worldTo, false, d, snapping);
}

Tween Tween::localJump(RectTransform& r, Vec2 to, float power, int jumps, float d, bool snapping) {
    return jumpIn(r, Space::Local, to, false, power, jumps, d, snapping);
}
Tween Tween::localJumpBy(RectTransform& r, Vec2 by, float power, int jumps, float d,
                         bool snapping) {
    return jumpIn(r, Space::Local, by, true, power, jumps, d, snapping);
}
Tween Tween::anchoredJump(RectTransform& r, Vec2 to, float power, int jumps, float d,
                          bool snapping) {
    return jumpIn(r, Space::Anchored, to, false, power, jumps, d, snapping);
}

Tween Tween::rotate(RectTransform& r, float degrees, float duration, RotateMode mode) {
    RectTransform* rp = &r;
    return startOn(
        r, duration,
        [rp, degrees, mode, from = 0.f, turn = 0.f](bool begin, float e, float t) mutable {
            if (begin) {
                from = rp->rotation;
                // Going from 30 to 400, Shortest turns by 10 and Beyond360 by 370. Both finish
                // with the rotation set to 400.
                turn = mode == RotateMode::Shortest ? shortestTurn(from, degrees) : degrees - from;
                return;
            }
            // Land on the angle asked for, not on an equivalent one a turn away.
            rp->rotation = t >= 1 ? degrees : from + turn * e;
        });
}

Tween Tween::rotateBy(RectTransform& r, float degrees, float duration, RotateMode mode) {
    RectTransform* rp = &r;
    return startOn(r, duration,
                   [rp, degrees, mode, from = 0.f, turn = 0.f](bool begin, float e, float) mutable {
                       if (begin) {
                           from = rp->rotation;
                           // Measured from 0, because `degrees` is already a difference: 270
                           // becomes -90 with Shortest and stays 270 with Beyond360. The final
                           // angle is not brought back into a single turn.
                           turn = mode == RotateMode::Shortest ? shortestTurn(0, degrees) : degrees;
                           return;
                       }
                       rp->rotation = from + turn * e;
                   });
}

Tween Tween::scale(RectTransform& r, Vec2 to, float duration) {
    RectTransform* rp = &r;
    return startOn(r, duration, [rp, to, from = Vec2{}](bool begin, float e, float) mutable {
        if (begin)
            from = rp->localScale;
        else
            rp->localScale = lerp(from, to, e);
    });
}

Tween Tween::scale(RectTransform& r, float to, float duration) {
    return scale(r, Vec2{to, to}, duration);
}

Tween Tween::shakeAnchored(RectTransform& r, float duration, float strength, int vibrato,
                           float randomness, bool snapping, bool fadeOut) {
    return shakeAnchored(r, duration, Vec2{strength, strength}, vibrato, randomness, snapping,
                         fadeOut);
}

Tween Tween::shakeAnchored(RectTransform& r, float duration, Vec2 strength, int vibrato,
                           float randomness, bool snapping, bool fadeOut) {
    // A shake that starts while another still shakes the rectangle would take the other's
    // passing offset for the rest place and leave the rectangle there: the older one ends
    // first, at its start, so shakes in quick succession all wobble about the same place.
    TweenSystem& system = Engine::current().system<TweenSystem>();
    system.finishAnchoredShakes(r);
    RectTransform* rp = &r;
    // `vibrato` counts wobbles per second, so 10 over 0.25 seconds gives 2.5, rounded to 3.
    // Negative values count as zero, and very short shakes still get two wobbles.
    const int wobbles =
        std::max(2, static_cast<int>(std::lround(std::max(0, vibrato) * std::max(0.f, duration))));
    // At 0 each wobble points exactly opposite the one before; at 180 it may point in any
    // direction.
    randomness = std::clamp(randomness, 0.f, 180.f);
    auto state = system.start(
        r, &r.gameObject(), duration,
        [rp, strength, wobbles, randomness, snapping, fadeOut, start = Vec2{},
         points = std::vector<Vec2>{}](bool begin, float e, float lin) mutable {
            if (begin) {
                start = rp->anchoredPosition;
                // The path: start, then one point per wobble, then back to the start.
                points.assign(1, Vec2{});
                // The whole path is drawn up on the begin call, so the number of random calls
                // depends on the wobble count and not on the frame rate. That keeps seeded runs
                // alike.
                float angle = Random::range(0.f, 360.f);
                for (int i = 0; i < wobbles; ++i) {
                    if (i > 0) angle += 180 + Random::range(-randomness, randomness);
                    // With four wobbles the shares are 1, 0.75, 0.5 and 0.25, and the closing
                    // point brings the offset to zero.
                    const float share = fadeOut ? static_cast<float>(wobbles - i) / wobbles : 1.f;
                    const float rad = angle * kPi / 180;
                    points.push_back(
                        {std::cos(rad) * strength.x * share, std::sin(rad) * strength.y * share});
                }
                points.push_back(Vec2{});
                return;
            }
            // Tests the linear time rather than the eased value, so the shake ends at its start
            // under any easing. The saved position goes back unrounded, even with `snapping`.
            if (lin >= 1) {
                rp->anchoredPosition = start;
                return;
            }
            // Spreads the time evenly over the stretches between points. Four wobbles make 6
            // points and 5 stretches, so 0.5 gives 2.5: halfway from point 2 to point 3. The clamp
            // matters because `setEase` can choose a curve that leaves 0 to 1, which would index
            // outside the path.
            const float at = std::clamp(e, 0.f, 1.f) * static_cast<float>(points.size() - 1);
            // At the very end `at` equals the last index; stopping one short keeps `i + 1` inside
            // the vector.
            const size_t i = std::min(points.size() - 2, static_cast<size_t>(at));
            const Vec2 offset = lerp(points[i], points[i + 1], at - static_cast<float>(i));
            rp->anchoredPosition = snap(start + offset, snapping);
        });
    state->ease = Ease::Linear;
    // Sets this tween apart from the rectangle's other tweens, which a new shake must not finish.
    state->anchoredShake = true;
    return Tween(std::move(state));
}

}  // namespace tricklet
