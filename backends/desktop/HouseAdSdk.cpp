/*
 * Plays the part of an ad network on the desktop: each ad unit is a record in units_, and requests
 * change that record, pass through timers and seeded random draws, and come back as events.
 * Banners and rectangles are only created, shown and hidden, through applyView(). A full-screen ad
 * goes from load() over a delay to finishLoad(), which marks the unit ready or reports an error;
 * the show calls use up that readiness and hand the overlay the callbacks that report reward and
 * closing. Timers and overlay callbacks can outlive this object, so they check alive_ first.
 */
#include "backends/desktop/HouseAdSdk.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/data/SceneAsset.h"
#include "engine/reactive/Timer.h"
#include "engine/services/Reachability.h"

namespace tricklet {

namespace {
constexpr const char* kOverlayScene = "ads/HouseAds.json";

// Indexed by the value of Kind, so the order here must follow that enum: 0 is the banner, 3 the
// rewarded video.
const char* kindName(int kind) {
    static const char* names[] = {"banner", "rectangle", "interstitial", "rewarded video"};
    return names[kind];
}
}  // namespace

HouseAdSdk::HouseAdSdk(Settings::HouseAds knobs)
    : knobs_(knobs), random_(static_cast<uint64_t>(knobs.seed)) {
    // The overlay is made as the ads start, in the start-up scene's first frame: its
    // scene is parsed on a thread meanwhile.
    if (Engine::tryCurrent()) SceneManager::parseAhead(kOverlayScene);
}

HouseAdOverlay* HouseAdSdk::overlay() {
    if (overlay_) return overlay_.get();
    if (!Engine::tryCurrent()) return nullptr;
    Scene& keep = SceneManager::keepAliveScene();
    // Roots from this index on are the ones the scene just added, so the search skips whatever the
    // keep-alive scene already held.
    const size_t before = keep.roots().size();
    SceneManager::asset(kOverlayScene)->instantiateInto(keep);
    for (size_t i = before; i < keep.roots().size() && !overlay_; ++i)
        overlay_ = Ref<HouseAdOverlay>(keep.roots()[i]->getComponent<HouseAdOverlay>());
    if (!overlay_) {
        Debug::logError(std::string("HouseAds: ") + kOverlayScene +
                        " has no HouseAdOverlay at its root");
        return nullptr;
    }
    // A new engine (a test, say) gets the views the game had made and shown.
    for (auto& [id, u] : units_) applyView(u);
    return overlay_.get();
}

// The timer belongs to the overlay, not to this object, so `fn` may capture `this` only because
// the expired alive_ stops it from running after destruction.
void HouseAdSdk::after(float seconds, std::function<void()> fn) {
    HouseAdOverlay* host = overlay();
    if (!host) return;
    std::weak_ptr<const int> alive = alive_;
    Timer::once(
        *host, seconds,
        [alive, fn = std::move(fn)] {
            if (!alive.expired()) fn();
        },
        /*realTime*/ true);
}

// The two ends are exact and draw no number, so a share of 0 or 1 leaves the seeded sequence where
// it was. In between, a share of 0.25 succeeds on a draw of 0.1 and fails on 0.25.
bool HouseAdSdk::roll(float share) {
    if (share <= 0) return false;
    if (share >= 1) return true;
    return std::uniform_real_distribution<float>(0.f, 1.f)(random_) < share;
}

void HouseAdSdk::setSdkKey(const std::string& key) {
    // The key only has to be there; it is never echoed.
    keySet_ = !key.empty();
}

void HouseAdSdk::initializeSdk() {
    if (initialized_) {
        post([this] { sdkInitialized_.onNext(SdkConfiguration{knobs_.consent, ""}); });
        return;
    }
    // A second call during the start-up delay is dropped; the event of the first one answers both.
    if (initializing_) return;
    if (!keySet_) {
        Debug::logError("HouseAds: initializeSdk without an SDK key; ads stay off");
        return;
    }
    initializing_ = true;
    Debug::log("HouseAds: starting");
    after(knobs_.initDelay, [this] {
        // The flags change before the event goes out, so a listener that asks isInitialized() or
        // starts a load finds the SDK ready.
        initializing_ = false;
        initialized_ = true;
        Debug::log("HouseAds: ready");
        sdkInitialized_.onNext(SdkConfiguration{knobs_.consent, ""});
    });
}

// ---- banner and rectangles -----------------------------------------------------------

void HouseAdSdk::createView(const std::string& unit, Kind kind, AdViewPosition position) {
    // Creating a unit again reuses its record: the new position counts and the view is hidden
    // until shown again.
    Unit& u = units_[unit];
    u.kind = kind;
    u.position = position;
    u.visible = false;
    applyView(u);
}

void HouseAdSdk::setViewVisible(const std::string& unit, Kind kind, bool on) {
    auto it = units_.find(unit);
    // Looks the unit up with find() so that an unknown name does not add a record; a unit of
    // another kind is refused as well.
    if (it == units_.end() || it->second.kind != kind) {
        Debug::logf("HouseAds: no {} was created for that unit", kindName(static_cast<int>(kind)));
        return;
    }
    it->second.visible = on;
    applyView(it->second);
}

void HouseAdSdk::applyView(const Unit& u) {
    // overlay() passes every unit through here, so the full-screen kinds have to be skipped.
    if (u.kind != Kind::Banner && u.kind != Kind::MRec) return;
    // overlay() calls this with overlay_ already set, and taking it directly keeps the two from
    // calling each other.
    HouseAdOverlay* o = overlay_.get();
    if (!o) o = overlay();
    if (!o) return;
    using View = HouseAdOverlay::View;
    // A rectangle at any position but Centered uses the bottom view, and a banner's position is
    // not looked at. Units that share a view overwrite each other's visibility: the last one
    // applied wins.
    const View view = u.kind == Kind::Banner                   ? View::Banner
                      : u.position == AdViewPosition::Centered ? View::MRecCentered
                                                               : View::MRecBottom;
    o->setVisible(view, u.visible);
}

void HouseAdSdk::createBanner(const std::string& unit, AdViewPosition position) {
    createView(unit, Kind::Banner, position);
}
void HouseAdSdk::showBanner(const std::string& unit) {
    setViewVisible(unit, Kind::Banner, true);
}
void HouseAdSdk::hideBanner(const std::string& unit) {
    setViewVisible(unit, Kind::Banner, false);
}
void HouseAdSdk::createMRec(const std::string& unit, AdViewPosition position) {
    createView(unit, Kind::MRec, position);
}
void HouseAdSdk::showMRec(const std::string& unit) {
    setViewVisible(unit, Kind::MRec, true);
}
void HouseAdSdk::hideMRec(const std::string& unit) {
    setViewVisible(unit, Kind::MRec, false);
}

// ---- interstitials and rewarded videos -------------------------------------------------

void HouseAdSdk::load(const std::string& unit, Kind kind) {
    Unit& u = units_[unit];
    u.kind = kind;
    if (u.loading || u.ready) return;  // one ad per unit at a time
    u.loading = true;
    after(knobs_.loadLatency, [this, unit, kind] { finishLoad(unit, kind); });
}

// The checks run in order and stop at the first failure, so an SDK that is not initialized or a
// missing network uses up no random draw. Initialization is judged here, at the end of the
// latency, so a load requested during start-up can still succeed.
void HouseAdSdk::finishLoad(const std::string& unit, Kind kind) {
    Unit& u = units_[unit];
    // Cleared before any event, so a listener told of a failure can ask for the next load at once.
    u.loading = false;
    const bool interstitial = kind == Kind::Interstitial;
    int error = 0;
    if (!initialized_)
        error = kErrorNotReady;
    else if (Reachability::current().internetReachability() == NetworkReachability::NotReachable ||
             roll(knobs_.loadFailureRate))
        error = kErrorNetwork;
    else if (!roll(knobs_.fillRate))
        error = kErrorNoFill;
    if (error) {
        const ErrorInfo info{error, error == kErrorNoFill    ? "no fill"
                                    : error == kErrorNetwork ? "network error"
                                                             : "SDK not ready"};
        Debug::logf("HouseAds: {} load failed ({})", kindName(static_cast<int>(kind)),
                    info.message);
        if (interstitial)
            interLoadFailed_.onNext(unit, info);
        else
            rewLoadFailed_.onNext(unit, info);
        return;
    }
    u.ready = true;
    if (interstitial)
        interLoaded_.onNext(unit);
    else
        rewLoaded_.onNext(unit);
}

bool HouseAdSdk::isInterstitialReady(const std::string& unit) const {
    auto it = units_.find(unit);
    // A loaded ad counts as not ready while another full-screen ad plays, but keeps its own flag
    // and is ready again afterwards. overlayBusy() only looks at an existing overlay and never
    // makes one.
    return it != units_.end() && it->second.kind == Kind::Interstitial && it->second.ready &&
           !overlayBusy();
}

bool HouseAdSdk::isRewardedAdReady(const std::string& unit) const {
    auto it = units_.find(unit);
    return it != units_.end() && it->second.kind == Kind::Rewarded && it->second.ready &&
           !overlayBusy();
}

void HouseAdSdk::loadInterstitial(const std::string& unit) {
    load(unit, Kind::Interstitial);
}
void HouseAdSdk::loadRewardedAd(const std::string& unit) {
    load(unit, Kind::Rewarded);
}

void HouseAdSdk::showInterstitial(const std::string& unit, const std::string&, const std::string&) {
    Unit& u = units_[unit];
    HouseAdOverlay* o = overlay();
    const bool ready = u.kind == Kind::Interstitial && u.ready && o && !o->isPlaying();
    // Each attempt spends the loaded ad, even one that fails, so the unit must be loaded again.
    // `ready` was worked out before this and still tells "not ready" from "display failed" below.
    u.ready = false;
    if (!ready || roll(knobs_.displayFailureRate)) {
        const ErrorInfo info{kErrorDisplay, ready ? "display failed" : "not ready"};
        post([this, unit, info] { interDisplayFailed_.onNext(unit, info); });
        return;
    }
    o->playInterstitial(knobs_.interstitialCloseDelay,
                        [this, alive = std::weak_ptr<const int>(alive_), unit] {
                            if (!alive.expired()) interHidden_.onNext(unit);
                        });
    post([this, unit] { interDisplayed_.onNext(unit); });
}

// Follows the same steps as showInterstitial(), with a reward callback added; the overlay calls it
// before the closing one, once the full length has been watched.
void HouseAdSdk::showRewardedAd(const std::string& unit, const std::string&, const std::string&) {
    Unit& u = units_[unit];
    HouseAdOverlay* o = overlay();
    const bool ready = u.kind == Kind::Rewarded && u.ready && o && !o->isPlaying();
    u.ready = false;
    if (!ready || roll(knobs_.displayFailureRate)) {
        const ErrorInfo info{kErrorDisplay, ready ? "display failed" : "not ready"};
        post([this, unit, info] { rewDisplayFailed_.onNext(unit, info); });
        return;
    }
    std::weak_ptr<const int> alive = alive_;
    o->playRewarded(
        knobs_.rewardedLength,
        [this, alive, unit] {
            if (!alive.expired()) rewReward_.onNext(unit, Reward{"hint", 1});
        },
        [this, alive, unit] {
            if (!alive.expired()) rewHidden_.onNext(unit);
        });
    post([this, unit] { rewDisplayed_.onNext(unit); });
}

}  // namespace tricklet
