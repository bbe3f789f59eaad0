// The script verbs of stage walkthroughs: waiting on what the screen shows rather than on
// a clip's length, the stored results, starting a stage of a scene, and the object paths
// a script can name.
#include <fmt/format.h>

#include <cmath>
#include <ostream>

#include "app/host/ScriptRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/ParseNumber.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Graphics.h"
#include "game/core/StageManager.h"

namespace tricklet {

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kDefaultTimeout = 10;

// Whether a player could touch it: something on it catches a finger.
bool touchable(const GameObject& o) {
    for (const auto& c : o.components())
        if (const auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycastTarget)
            return true;
    return false;
}

void listObjects(const GameObject& o, const std::string& path, std::ostream& out) {
    if (!o.activeInHierarchy()) return;
    out << "  " << path << (touchable(o) ? "  [touch]" : "") << "\n";
    for (size_t i = 0; i < o.childCount(); ++i)
        listObjects(*o.child(i), path + "/" + o.child(i)->name(), out);
}

using Result = ScriptRunner::Result;
using Words = std::vector<std::string>;

Result usage(const char* form) {
    return Result{false, 0, std::string("usage: ") + form};
}

// wait-until PATH active|inactive [SECONDS]
Result waitUntil(PlayDriver& player, const Words& w) {
    const std::optional<double> given = w.size() == 4 ? parseDouble(w[3]) : kDefaultTimeout;
    if ((w.size() != 3 && w.size() != 4) || (w[2] != "active" && w[2] != "inactive") || !given ||
        !(*given >= 0 && *given <= 3600))
        return usage("wait-until PATH active|inactive [SECONDS, 0 to 3600; default 10]");
    const double timeout = *given;
    const bool want = w[2] == "active";
    double waited = 0;
    while (player.isActive(w[1]) != want) {
        if (waited >= timeout - 1e-9)
            return Result{false, 0,
                          "\"" + w[1] + "\" is still " +
                              (want ? (player.find(w[1]) ? "hidden" : "missing") : "showing") +
                              " after " + fmt::format("{:g}", timeout) + " s"};
        player.frames(1);
        waited += kFrame;
    }
    return Result{true, 0, fmt::format("after {:.2f} s", waited)};
}

// expect-pref KEY VALUE, expect-no-pref KEY
Result expectPref(const Words& w) {
    const bool expectValue = w[0] == "expect-pref";
    if (w.size() != (expectValue ? 3u : 2u))
        return usage(expectValue ? "expect-pref KEY VALUE" : "expect-no-pref KEY");
    const bool has = PlayerPrefs::hasKey(w[1]);
    if (!expectValue) return has ? Result{false, 0, "\"" + w[1] + "\" is stored"} : Result{};
    if (!has) return Result{false, 0, "nothing is stored under \"" + w[1] + "\""};
    const std::optional<double> number = parseDouble(w[2]);
    const std::string stored =
        number ? std::to_string(PlayerPrefs::getInt(w[1], 0)) : PlayerPrefs::getString(w[1], "");
    const std::string want = number ? std::to_string(static_cast<int>(*number)) : w[2];
    if (stored == want) return Result{};
    return Result{false, 0, "\"" + w[1] + "\" holds " + stored};
}

// start-stage N
Result startStage(PlayDriver& player, const Words& w) {
    const std::optional<double> given = w.size() == 2 ? parseDouble(w[1]) : std::nullopt;
    if (!given || !(*given >= 0 && *given <= 19)) return usage("start-stage N (0 to 19)");
    const double id = *given;
    auto* manager = SceneManager::findObjectOfType<StageManager>();
    if (!manager) return Result{false, 0, "the scene has no stage manager"};
    manager->startStage(static_cast<int>(id));
    player.frames(1);
    return Result{};
}

// objects [PATH]: what is on the screen now, as paths a script can name; [touch] marks
// what a finger can land on.
Result objects(PlayDriver& player, const Words& w, std::ostream& out) {
    if (w.size() > 2) return usage("objects [PATH]");
    if (w.size() == 2) {
        GameObject* o = player.find(w[1]);
        if (!o) return Result{false, 0, "no object at \"" + w[1] + "\""};
        listObjects(*o, w[1], out);
        return Result{};
    }
    for (Scene* scene : {SceneManager::activeScene(), &SceneManager::keepAliveScene()})
        if (scene)
            for (const auto& root : scene->roots()) listObjects(*root, root->name(), out);
    return Result{};
}

// expect-speed N: the game runs at N times normal speed, whatever language its label is in.
Result expectSpeed(const Words& w) {
    const std::optional<double> given = w.size() == 2 ? parseDouble(w[1]) : std::nullopt;
    if (!given || !(*given > 0 && *given <= 100))
        return usage("expect-speed N (above 0, at most 100)");
    const double want = *given;
    const double scale = Time::timeScale();
    if (std::fabs(scale - want) < 1e-4) return Result{};
    return Result{false, 0, fmt::format("the game runs at {:g}x", scale)};
}

}  // namespace

std::optional<ScriptRunner::Result> ScriptRunner::stageStep(const std::vector<std::string>& w) {
    const std::string& cmd = w[0];
    if (cmd == "wait-until") return waitUntil(player_, w);
    if (cmd == "expect-pref" || cmd == "expect-no-pref") return expectPref(w);
    if (cmd == "start-stage") return startStage(player_, w);
    if (cmd == "expect-speed") return expectSpeed(w);
    if (cmd == "objects") return objects(player_, w, out_);
    return std::nullopt;
}

}  // namespace tricklet
