// Tricklet in the web browser: the same game as the desktop program, started from the
// page. The page's address may carry parameters:
//
//   ?lang=ja                  the device language (default: the browser's)
//   ?offline                  play as if there were no network
//   ?stage=3                  start on this stage (0 to 19) instead of the title
//   ?script=title/stage0_clear  play a packed script first (tests/walkthroughs/ and the
//                             browser test's own), on the virtual clock, and report its result
//
// The content, icons, fonts and scripts are packed into the page's file system; progress
// lives in /data, which the page keeps in the browser's storage.
#include <SDL2/SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "app/host/PlayDriver.h"
#include "app/host/RuntimeHost.h"
#include "app/host/ScriptRunner.h"
#include "backends/sdl/SdlAudioDevice.h"
#include "backends/sdl/SdlWindow.h"
#include "backends/web/BrowserMainLoop.h"
#include "backends/web/BrowserStorage.h"
#include "backends/web/WebServices.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/net/WebRequest.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/settings/Settings.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphics.h"
#include "game/flow/PreLoad.h"

#ifndef TRICKLET_VERSION
#define TRICKLET_VERSION "0.0.0"
#endif

using namespace tricklet;

namespace {

// A parameter of the page's address: its value, "" when it is there without one, and
// `missing` when it is not there at all.
// clang-format off
EM_JS(char*, pageParameter, (const char* name, const char* missing), {
    const params = new URLSearchParams(location.search);
    const key = UTF8ToString(name);
    const value = params.has(key) ? params.get(key) : UTF8ToString(missing);
    const size = lengthBytesUTF8(value) + 1;
    const out = _malloc(size);
    stringToUTF8(value, out, size);
    return out;
});
// clang-format on

std::string parameter(const char* name, const char* missing = "") {
    char* text = pageParameter(name, missing);
    std::string value = text;
    std::free(text);
    return value;
}

// The page's test reads how a script ended from here.
// clang-format off
EM_JS(void, reportScript, (int ok, int line, const char* message), {
    Module.trickletScript = {ok: !!ok, line: line, message: UTF8ToString(message)};
    if (Module.onTrickletScript) Module.onTrickletScript(Module.trickletScript);
});
// clang-format on

// A script's name from the page's address names a file below /scripts, and nothing else:
// words of letters, digits, '-' and '_', separated by single slashes.
bool validScriptName(const std::string& name) {
    if (name.empty() || name.size() > 128 || name.front() == '/' || name.back() == '/')
        return false;
    char previous = '/';
    for (char c : name) {
        const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!word && !(c == '/' && previous != '/')) return false;
        previous = c;
    }
    return true;
}

// The stage a page's address starts on: 0 to 19, or -1 for the title (not given, or not
// a stage number, which is said in the log).
int stageParameter() {
    const std::string text = parameter("stage");
    if (text.empty()) return -1;
    const bool digits = text.size() <= 2 && std::all_of(text.begin(), text.end(), [](char c) {
                            return c >= '0' && c <= '9';
                        });
    if (digits && std::stoi(text) <= 19) return std::stoi(text);
    Debug::logError("page: ?stage=" + text + " is not a stage (0 to 19); starting on the title");
    return -1;
}

PlayDriver* livePlayer = nullptr;
std::shared_ptr<WebRequest> testRequest;

}  // namespace

// For the browser test, which plays with the browser's own mouse, touch and keys: whether
// an object shows, the words it shows, where its centre is in the canvas element's pixels
// (NaN when it is not there), whether the game has been asked to quit, and a request.
extern "C" {
EMSCRIPTEN_KEEPALIVE int trickletIsActive(const char* path) {
    return livePlayer && livePlayer->isActive(path) ? 1 : 0;
}
// The words an object shows ("" when it shows none).
EMSCRIPTEN_KEEPALIVE const char* trickletText(const char* path) {
    static std::string words;
    GameObject* o = livePlayer ? livePlayer->find(path) : nullptr;
    const Text* t = o ? o->getComponent<Text>() : nullptr;
    words = t ? t->text : "";
    return words.c_str();
}
// A document fetched as the game fetches its own: started (dropping the one before, as a
// routine stopped mid-way does), then read as "ok TEXT" or "error WHY" ("" meanwhile).
EMSCRIPTEN_KEEPALIVE void trickletFetch(const char* url) {
    testRequest = WebRequest::get(url);
}
EMSCRIPTEN_KEEPALIVE const char* trickletFetched() {
    static std::string outcome;
    outcome.clear();
    if (testRequest && testRequest->isDone())
        outcome = testRequest->error().empty() ? "ok " + testRequest->text()
                                               : "error " + testRequest->error();
    return outcome.c_str();
}
EMSCRIPTEN_KEEPALIVE int trickletQuitting() {
    return Application::isQuitting() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE float trickletAimX(const char* path) {
    const auto at = livePlayer ? livePlayer->aimAt(path) : std::nullopt;
    return at ? livePlayer->engine().eventSystem().canvasToScreen(*at).x : NAN;
}
EMSCRIPTEN_KEEPALIVE float trickletAimY(const char* path) {
    const auto at = livePlayer ? livePlayer->aimAt(path) : std::nullopt;
    return at ? livePlayer->engine().eventSystem().canvasToScreen(*at).y : NAN;
}
}

namespace {

// The host's options for the page: the packed content and icons, the page's language and
// network, and progress in the browser's storage.
RuntimeHost::Options pageOptions(bool offline) {
    RuntimeHost::Options options;
    options.content = "/content";
    // The icon folder belongs to the runtime the host makes, so it is named through the host.
    options.iconDir = "/icons";
    // Empty: the browser's language. The page's tags are the browser's (zh-Hans, ja-JP),
    // with a hyphen where the system's have an underscore.
    options.language = parameter("lang");
    std::replace(options.language.begin(), options.language.end(), '-', '_');
    options.echoLog = true;
    options.dataDir = BrowserStorage::kDataDir;
    options.settingsFiles = Settings::standardFiles(options.content, {});
    options.installServices = [offline](const Settings& s) {
        installWebServices(s, offline, BrowserStorage::kDataDir);
    };
    return options;
}

// The canvas as the game's window, with the page's keys left to the browser, and the sound.
Status openCanvas(SdlWindow& window, RuntimeHost& host, PlayDriver& player) {
    SdlWindow::Config config;  // the canvas fills the page (see shell.html)
    if (Status opened = window.open(config); !opened) return opened;
    window.attach(player.engine());
    // The desktop's keys (Escape quits, F11 goes fullscreen) are the browser's own in a
    // page: a player leaving fullscreen with Escape must not end the game.
    SDL_EventState(SDL_KEYDOWN, SDL_IGNORE);
    SDL_EventState(SDL_KEYUP, SDL_IGNORE);
    // The browser starts the sound only after the first tap on the page (shell.html).
    if (auto audio = SdlAudioDevice::open()) host.setAudioDevice(std::move(audio));
    return {};
}

// Plays the script the page's address names, on the virtual clock, and reports how it ended
// to the console and to the page's test.
void playPageScript(PlayDriver& player, const std::string& script, int stage) {
    // A script played on a stage begins once that stage is on screen and takes touches.
    for (int frame = 0; stage >= 0 && PreLoad::stageStarting() && frame < 600; ++frame)
        player.frames(1);
    ScriptRunner::Result result;
    if (!validScriptName(script)) {
        result = {false, 0, "the script's name may hold only letters, digits, - _ and /"};
    } else {
        ScriptRunner runner(player, std::cout);
        result = runner.runFile("/scripts/" + script + ".script");
    }
    if (result.ok)
        std::cout << "script passed\n";
    else
        std::cout << "script failed at line " << result.line << ": " << result.message << "\n";
    reportScript(result.ok, result.line, result.message.c_str());
}

}  // namespace

int main() {
    Application::setVersion(TRICKLET_VERSION);
    // The fonts the desktop takes from the system are packed beside the content.
    setenv("TRICKLET_FONT_DIR", "/fonts", 1);
    const bool offline = parameter("offline", "no") != "no";
    const std::string script = parameter("script");

    // Made before the host, so SDL shuts down after the host has closed the sound device.
    static SdlWindow window;
    static std::unique_ptr<RuntimeHost> host = std::make_unique<RuntimeHost>(pageOptions(offline));
    if (!host->startError().empty()) {
        std::cerr << "tricklet: " << host->startError() << "\n";
        return 2;
    }
    if (const std::string error = BrowserStorage::loadError(); !error.empty())
        Debug::logError("storage: the stored progress could not be read (" + error +
                        "); play starts from what is here");
    // Each change the store commits is written through to the browser's storage at once.
    PlayerPrefs::setCommitListener(&BrowserStorage::persist);

    static PlayDriver player(host->engine(), host->log());
    livePlayer = &player;
    if (Status opened = openCanvas(window, *host, player); !opened) {
        std::cerr << "tricklet: " << opened.error() << "\n";
        return 1;
    }
    const int stage = stageParameter();
    if (stage >= 0) PreLoad::startOnStage(stage);
    host->start("PreLoad");
    if (!script.empty()) playPageScript(player, script, stage);
    BrowserMainLoop::run(player.engine());
}
