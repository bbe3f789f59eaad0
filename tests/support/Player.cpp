#include "tests/support/Player.h"

#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "tests/support/TempDir.h"
#include "tests/support/fakes/FakeServices.h"

namespace tricklet {

namespace {
std::unique_ptr<Engine> makeEngine(const Player::Options& o) {
    return std::make_unique<Engine>(Engine::Config{o.content});
}
}  // namespace

Player::Player() : Player(Options{}) {}

Player::Player(Options options)
    : options_(std::move(options)),
      log_(std::make_unique<LogCapture>(options_.echoLog)),
      engine_(makeEngine(options_)),
      clock_(*engine_) {
    setUp();
}

Player::~Player() {
    if (options_.fakeServices) FakeServices::uninstall();
    engine_.reset();
    PlayerPrefs::close();
    log_.reset();
}

void Player::setUp() {
    Random::seed(options_.seed);
    Application::setSystemLanguage(Application::parseLanguage(options_.language));
    Application::resetQuit();
    dataDir_ = options_.dataDir;
    if (dataDir_.empty()) {
        tempData_ = std::make_unique<TempDir>();
        dataDir_ = tempData_->path();
    }
    PlayerPrefs::open(dataDir_);
    AudioDevice::install(std::make_unique<RecordingAudioDevice>());
    if (options_.fakeServices) {
        auto fakes = FakeServices::install(options_.content);
        ads_ = fakes.ads;
        network_ = fakes.network;
        attribution_ = fakes.attribution;
    }
    if (!options_.scene.empty()) loadScene(options_.scene);
}

RecordingAudioDevice& Player::sounds() {
    if (auto* recorder = dynamic_cast<RecordingAudioDevice*>(&AudioDevice::current()))
        return *recorder;
    AudioDevice::install(std::make_unique<RecordingAudioDevice>());
    return static_cast<RecordingAudioDevice&>(AudioDevice::current());
}

void Player::loadScene(const std::string& name) {
    SceneManager::loadScene(name);
}

GameObject* Player::find(std::string_view path) const {
    return SceneManager::find(path, true);
}

bool Player::isActive(std::string_view path) const {
    GameObject* o = find(path);
    return o && o->activeInHierarchy();
}

std::optional<Vec2> Player::aimAt(std::string_view path) {
    GameObject* o = find(path);
    if (!o) {
        lastError_ = "no object at \"" + std::string(path) + "\"";
        return std::nullopt;
    }
    if (!o->activeInHierarchy()) {
        lastError_ = "\"" + std::string(path) + "\" is not on the screen (inactive)";
        return std::nullopt;
    }
    const Rect r = o->rectTransform().worldRect();
    return Camera::worldToCanvas(r.center());
}

void Player::pressAt(Vec2 canvas) {
    if (fingerDown_) releaseAt(finger_);
    finger_ = canvas;
    fingerDown_ = true;
    engine_->eventSystem().pointerDown(engine_->eventSystem().canvasToScreen(canvas));
    frames(1);
}

void Player::moveTo(Vec2 canvas) {
    finger_ = canvas;
    engine_->eventSystem().pointerMove(engine_->eventSystem().canvasToScreen(canvas));
    frames(1);
}

void Player::releaseAt(Vec2 canvas) {
    finger_ = canvas;
    fingerDown_ = false;
    engine_->eventSystem().pointerUp(engine_->eventSystem().canvasToScreen(canvas));
    frames(1);
}

void Player::release() {
    if (fingerDown_) releaseAt(finger_);
}

void Player::tapAt(Vec2 canvas) {
    pressAt(canvas);
    releaseAt(canvas);
}

void Player::dragBetween(Vec2 from, Vec2 to, int steps) {
    pressAt(from);
    for (int i = 1; i <= steps; ++i) moveTo(lerp(from, to, static_cast<float>(i) / steps));
    releaseAt(to);
}

bool Player::tap(std::string_view path) {
    auto at = aimAt(path);
    if (!at) return false;
    tapAt(*at);
    return true;
}

bool Player::press(std::string_view path) {
    auto at = aimAt(path);
    if (!at) return false;
    pressAt(*at);
    return true;
}

bool Player::drag(std::string_view from, std::string_view to) {
    auto a = aimAt(from);
    if (!a) return false;
    auto b = aimAt(to);
    if (!b) return false;
    dragBetween(*a, *b);
    return true;
}

}  // namespace tricklet
