#include "tools/content-check/ContentCheck.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "app/host/PlayDriver.h"
#include "app/host/RuntimeHost.h"
#include "backends/sdl/SpriteCache.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/SceneAsset.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/SpriteSource.h"
#include "engine/settings/Settings.h"
#include "game/core/ItemTable.h"
#include "game/core/StageBase.h"
#include "game/core/StageManager.h"
#include "game/hints/HintCatalogue.h"
#include "tools/content-check/ContentFiles.h"
#include "tools/content-format/ContentFormat.h"

namespace fs = std::filesystem;

namespace tricklet {

std::string Finding::text() const {
    return std::string(warning ? "warning: " : "") + file +
           (pointer.empty() ? "" : " at " + pointer) + ": " + message;
}

size_t errorCount(const std::vector<Finding>& findings) {
    return static_cast<size_t>(std::count_if(findings.begin(), findings.end(),
                                             [](const Finding& f) { return !f.warning; }));
}

ContentCheck::ContentCheck(fs::path contentRoot, fs::path iconDir)
    : root_(std::move(contentRoot)), iconDir_(std::move(iconDir)) {}

void ContentCheck::add(std::string file, std::string pointer, std::string message) {
    findings_.push_back({std::move(file), std::move(pointer), std::move(message)});
}

void ContentCheck::warn(std::string file, std::string pointer, std::string message) {
    findings_.push_back({std::move(file), std::move(pointer), std::move(message), true});
}

namespace {

std::vector<fs::path> jsonFiles(const fs::path& dir) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") out.push_back(it->path());
    std::sort(out.begin(), out.end());
    return out;
}

bool isControllerFile(const fs::path& p) {
    return p.filename().string().ends_with(".controller.json");
}

// The scene's objects and its parsed nodes walked side by side: both are in hierarchy order.
void pairNodes(GameObject& object, const SceneAsset& asset, int node,
               std::map<const GameObject*, int>& out) {
    out[&object] = node;
    const auto& kids = asset.nodes[node].children;
    for (size_t i = 0; i < kids.size() && i < object.childCount(); ++i)
        pairNodes(*object.child(i), asset, kids[i], out);
}

void forEachObject(GameObject& object, const std::function<void(GameObject&)>& fn) {
    fn(object);
    for (size_t i = 0; i < object.childCount(); ++i) forEachObject(*object.child(i), fn);
}

// Where a component of `object` was written: its node's file and pointer.
struct Where {
    std::string file, pointer;
};
Where whereOf(const std::map<const GameObject*, int>& nodes, const SceneAsset& asset,
              const GameObject& object, const Component* component) {
    auto it = nodes.find(&object);
    if (it == nodes.end()) return {asset.file, ""};
    const NodeAsset& n = asset.nodes[it->second];
    // The object may carry components the scene did not write (its rectangle): match the
    // k-th component of this type with the k-th the scene wrote.
    const TypeInfo* type = TypeRegistry::typeOf(*component);
    int k = 0;
    for (const auto& c : object.components()) {
        if (c.get() == component) break;
        if (TypeRegistry::typeOf(*c) == type) ++k;
    }
    for (const auto& written : n.components)
        if (written.type == type && k-- == 0) return {n.file, written.pointer};
    return {n.file, n.pointer};
}

}  // namespace

std::vector<Finding> ContentCheck::run() {
    findings_.clear();
    includedFiles_.clear();
    scenes_ = stageFiles_ = 0;
    {
        // Each scene is loaded and run for a frame as the game would, with its build
        // settings and the idle services (no ads, no network): nothing is stored.
        RuntimeHost::Options options;
        options.content = root_;
        options.memoryStore = true;
        options.iconDir = iconDir_;
        options.settingsFiles = Settings::shippedFiles(root_);
        RuntimeHost host(options);
        if (!host.startError().empty()) add("settings/default.toml", "", host.startError());
        PlayDriver player(host.engine(), host.log());
        for (const auto& file : jsonFiles(root_ / "scenes")) checkSceneFile(player, file);
    }
    // Which files the content includes anywhere, whether or not their scene loads.
    for (const auto& include : collectIncludes(root_)) includedFiles_.insert(include);
    for (const auto& file : jsonFiles(root_ / "stages")) {
        if (isControllerFile(file)) continue;
        ++stageFiles_;
        const std::string label = "stages/" + file.filename().string();
        if (!includedFiles_.count(label)) checkStandaloneStage(label);
    }
    checkSprites();
    checkLayout();
    // A file shared by several scenes (a controller, a clip) is reported once.
    std::vector<Finding> unique;
    std::set<std::string> seen;
    for (auto& f : findings_)
        if (seen.insert(f.text()).second) unique.push_back(std::move(f));
    findings_ = std::move(unique);
    return findings_;
}

// Stage, clip and prefab files keep the compact layout, so a stage reads as its shape.
void ContentCheck::checkLayout() {
    for (const auto& rel : ContentFormat::formattedFiles(root_)) {
        std::ifstream in(root_ / rel, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const Result<std::string> formatted = ContentFormat::format(text.str());
        if (!formatted) continue;  // reported above
        if (formatted.value() != text.str())
            add(rel.generic_string(), "",
                "not in the content layout: run `content-format content` "
                "(build/*/tools/content-format)");
    }
}

void ContentCheck::checkSceneFile(PlayDriver& player, const fs::path& file) {
    ++scenes_;
    std::vector<ContentError> errors;
    auto asset = SceneLoader::parseFile(file, root_, errors);
    for (auto& e : errors) add(e.file, e.pointer, e.message);
    if (!asset) return;
    const std::string name = file.lexically_relative(root_).generic_string();
    player.loadScene(name);
    player.frames(1);
    checkLoaded(player, name, *asset);
}

// A stage file that no scene includes is still loaded, on its own, so that its own
// mistakes show; references into a main scene then show as unresolved, which is right:
// nothing could play it.
void ContentCheck::checkStandaloneStage(const std::string& label) {
    Json scene = {{"name", "StandaloneStage"},
                  {"objects", Json::array({Json{{"include", label}}})}};
    std::vector<ContentError> errors;
    SceneLoader::parseJson(scene, "StandaloneStage", label + " (included by no scene)", root_,
                           errors);
    for (auto& e : errors)
        add(e.file, e.pointer, e.message + " (no scene includes this stage file)");
}

void ContentCheck::checkLoaded(PlayDriver&, const std::string& sceneName, const SceneAsset& asset) {
    Scene* scene = SceneManager::activeScene();
    if (!scene) return;
    const auto& roots = scene->roots();
    for (size_t i = 0; i < roots.size() && i < asset.roots.size(); ++i) {
        checkParameters(*roots[i], asset);
        checkEndings(*roots[i], asset, sceneName == "scenes/Main.json");
    }
}

namespace {

// Why `a` does not declare the parameter `name` of this kind; empty when it does.
std::string parameterMismatch(const Animator* a, const std::string& name, const std::string& kind) {
    const AnimatorController* c = a ? a->controller.controller.get() : nullptr;
    const int p = c ? c->findParameter(name) : -1;
    if (p < 0) return std::string("no such parameter");
    const std::string declared = toString(c->parameters[p].type);
    return declared == kind ? std::string() : "it is declared as a " + declared;
}

}  // namespace

// Animator parameters, both ways. Every parameter a script's code sets must be declared,
// with its type, by an animator on the script's object or below it (where stage scripts
// keep theirs); every one scene data names (TapTrigger's trigger) by the animator its
// component names. And every parameter a controller's transitions read must be set by
// one of those, or no transition that reads it can ever be taken.
void ContentCheck::checkParameters(GameObject& root, const SceneAsset& asset) {
    std::map<const GameObject*, int> nodes;
    const auto rootIt = std::find_if(asset.roots.begin(), asset.roots.end(),
                                     [&](int r) { return asset.nodes[r].name == root.name(); });
    if (rootIt != asset.roots.end()) pairNodes(root, asset, *rootIt, nodes);
    ParametersSet setOn;
    forEachObject(root, [&](GameObject& object) {
        for (const auto& component : object.components()) {
            const TypeInfo* type = TypeRegistry::typeOf(*component);
            if (!type) continue;
            const Where where = whereOf(nodes, asset, object, component.get());
            checkFieldParameters(*component, *type, where.file, where.pointer, setOn);
            checkScriptParameters(object, *type, where.file, where.pointer, setOn);
        }
    });
    forEachObject(root, [&](GameObject& object) { checkParametersRead(object, setOn); });
}

// The parameters scene data names: each field's animator must declare them.
void ContentCheck::checkFieldParameters(Component& component, const TypeInfo& type,
                                        const std::string& file, const std::string& pointer,
                                        ParametersSet& setOn) {
    for (const ParameterField* field : type.allParameterFields()) {
        const std::string name = field->name(component);
        const auto* animator = dynamic_cast<const Animator*>(field->animator(component));
        const std::string at = pointer + "/" + field->field;
        if (!animator) {
            add(file, at,
                type.name + " sets the " + field->kind + " \"" + name + "\", but its \"" +
                    field->animatorField + "\" names no animator");
            continue;
        }
        setOn[animator].insert(field->kind + " " + name);
        if (const std::string why = parameterMismatch(animator, name, field->kind); !why.empty())
            add(file, at,
                type.name + " sets the " + field->kind + " \"" + name + "\" on the animator of " +
                    animator->gameObject().path() + ", but " +
                    (why == "no such parameter"
                         ? std::string("its controller declares no \"") + name + "\""
                         : why));
    }
}

// The parameters a script's code sets: an animator on its object or below must declare them.
void ContentCheck::checkScriptParameters(GameObject& object, const TypeInfo& type,
                                         const std::string& file, const std::string& pointer,
                                         ParametersSet& setOn) {
    const auto uses = type.allParameters();
    if (uses.empty()) return;
    std::vector<const Animator*> animators;
    forEachObject(object, [&](GameObject& o) {
        for (auto* a : o.getComponents<Animator>()) animators.push_back(a);
    });
    if (animators.empty()) {
        add(file, pointer,
            type.name + " sets animator parameters, but no Animator is on " + object.path() +
                " or below it");
        return;
    }
    for (const auto& use : uses) {
        std::string why = "no such parameter";
        for (const Animator* a : animators) {
            setOn[a].insert(use.kind + " " + use.name);
            const std::string w = parameterMismatch(a, use.name, use.kind);
            if (w.empty() || why == "no such parameter") why = w;
            if (w.empty()) break;
        }
        if (why.empty()) continue;
        add(file, pointer,
            type.name + " sets the " + use.kind + " \"" + use.name + "\", but " +
                (why == "no such parameter"
                     ? "no animator on " + object.path() + " or below it declares it"
                     : why + " (the animator on " + object.path() + " or below it)"));
    }
}

// Each parameter of the object's animators that transitions read must be set by something;
// one that nothing sets or reads is worth a warning.
void ContentCheck::checkParametersRead(GameObject& object, ParametersSet& setOn) {
    for (const Animator* a : object.getComponents<Animator>()) {
        const AnimatorController* c = a->controller.controller.get();
        if (!c) continue;
        std::set<int> read;
        for (const auto& layer : c->layers)
            for (const auto& t : layer.transitions)
                for (const auto& cond : t.conditions) read.insert(cond.parameter);
        const auto& sets = setOn[a];
        for (int p = 0; p < static_cast<int>(c->parameters.size()); ++p) {
            const auto& param = c->parameters[p];
            const std::string kind = toString(param.type);
            if (sets.count(kind + " " + param.name)) continue;
            if (read.count(p))
                add(c->file, param.pointer,
                    "transitions read the " + kind + " \"" + param.name +
                        "\", but nothing sets it on the animator of " + object.path() +
                        " (no script registers it, no scene data names it)");
            else
                warn(c->file, param.pointer,
                     "the " + kind + " \"" + param.name +
                         "\" is unused: nothing sets it and "
                         "no transition reads it");
        }
    }
}

// A stage's ID is its index in the stage manager's list; each gameOver(id) its animations
// report must lie within that stage's ending count (-1 records nothing and is allowed).
void ContentCheck::checkEndings(GameObject& root, const SceneAsset& asset, bool catalogue) {
    std::vector<StageManager*> managers;
    forEachObject(root, [&](GameObject& o) {
        for (auto* m : o.getComponents<StageManager>()) managers.push_back(m);
    });
    std::map<const GameObject*, int> nodes;
    const auto rootIt = std::find_if(asset.roots.begin(), asset.roots.end(),
                                     [&](int r) { return asset.nodes[r].name == root.name(); });
    if (rootIt != asset.roots.end()) pairNodes(root, asset, *rootIt, nodes);
    for (StageManager* manager : managers) {
        const Where where = whereOf(nodes, asset, manager->gameObject(), manager);
        checkStageList(*manager, where.file, where.pointer, catalogue);
    }
    if (catalogue) {
        checkHints();
        checkItemTable();
    }
}

void ContentCheck::checkStageList(StageManager& manager, const std::string& file,
                                  const std::string& pointer, bool catalogue) {
    const auto& list = manager.stageList;
    // The main scene is the game's catalogue: every stage ID has its place in it.
    for (int id = static_cast<int>(list.size()); catalogue && id < StageManager::kStageCount; ++id)
        warn(file, pointer + "/stageList",
             "stage " + std::to_string(id) +
                 " is not built yet (no entry): entering it shows the coming-soon card");
    for (int id = 0; id < static_cast<int>(list.size()); ++id) {
        const std::string entry = pointer + "/stageList/" + std::to_string(id);
        if (!list[id]) {
            if (catalogue && id < StageManager::kStageCount)
                warn(file, entry,
                     "stage " + std::to_string(id) +
                         " is not built yet: entering it shows the coming-soon card");
            continue;
        }
        if (id >= StageManager::kStageCount) {
            add(file, entry,
                "the game has " + std::to_string(StageManager::kStageCount) +
                    " stages; this entry has no ID");
            continue;
        }
        // Each stage is placed as a start would place it, and checked there.
        GameObject* placed = manager.stageArea ? list[id].instantiate(*manager.stageArea) : nullptr;
        StageBase* stage = placed ? placed->getComponent<StageBase>() : nullptr;
        if (!stage) {
            add(file, entry,
                "\"" + list[id].id() + "\" has no stage script (StageBase) on its top object");
            continue;
        }
        checkParameters(*placed, *list[id].asset());
        checkStageEndings(*stage, id, file, entry, catalogue);
    }
}

// The endings the stage's animations report: each within the stage's count, and (in the
// catalogue) a clear and every game-over ending reported somewhere.
void ContentCheck::checkStageEndings(StageBase& stage, int id, const std::string& file,
                                     const std::string& entry, bool catalogue) {
    const int count = StageManager::kStageGameOverCount[id];
    std::set<int> reported;
    bool clears = false;
    forEachObject(stage.gameObject(), [&](GameObject& o) {
        for (const Animator* a : o.getComponents<Animator>()) {
            const AnimatorController* c = a->controller.controller.get();
            if (!c) continue;
            for (const auto& clip : c->clips)
                for (const auto& e : clip.events) {
                    clears = clears || e.operation == "stageClear";
                    if (e.operation != "gameOver") continue;
                    const int gid = e.arg.kind == ArgKind::Int ? e.arg.i : -2;
                    reported.insert(gid);
                    if (gid == -1 || (gid >= 0 && gid < count)) continue;
                    const std::string call =
                        "gameOver(" + (e.arg.kind == ArgKind::Int ? std::to_string(e.arg.i) : "?") +
                        ")";
                    const std::string range =
                        count == 0 ? "it has no game-over ending (only -1, which records nothing)"
                                   : "its IDs are 0 to " + std::to_string(count - 1) + " (or -1)";
                    add(c->fileOf(clip), e.pointer,
                        call + " is outside stage " + std::to_string(id) + " (" +
                            stage.gameObject().name() + "): " + range);
                }
        }
    });
    // Endings a script reports from its own code do not show here, hence warnings.
    if (!catalogue) return;
    const std::string which =
        "stage " + std::to_string(id) + " (" + stage.gameObject().name() + ")";
    if (!clears) warn(file, entry, which + ": no animation calls stageClear()");
    for (int gid = 0; gid < count; ++gid)
        if (!reported.count(gid))
            warn(file, entry,
                 which + ": no animation calls gameOver(" + std::to_string(gid) +
                     "), so the stage could not be completed unless its script reports it");
}

// The items' display table reads without a fault.
void ContentCheck::checkItemTable() {
    std::vector<ContentError> errors;
    (void)ItemTable::load(root_, errors);
    for (const auto& e : errors) add(e.file, e.pointer, e.message);
}

// Every hint belongs to a stage of the catalogue, once, in three languages.
void ContentCheck::checkHints() {
    std::set<std::pair<int, int>> seen;
    std::vector<ContentError> errors;
    const auto catalogue = loadHintCatalogue(root_, errors);
    for (const auto& e : errors) add(e.file, e.pointer, e.message);
    for (const HintData& h : catalogue) {
        const std::string which =
            "hint " + std::to_string(h.hint) + " of stage " + std::to_string(h.stage);
        if (h.stage < 0 || h.stage >= StageManager::kStageCount)
            add("hint catalogue", "",
                which + " belongs to no stage (IDs are 0 to " +
                    std::to_string(StageManager::kStageCount - 1) + ")");
        if (h.hint < 0 || h.hint > 2)
            add("hint catalogue", "", which + ": a stage has hints 0 to 2");
        if (!seen.insert({h.stage, h.hint}).second)
            add("hint catalogue", "", which + " is written twice");
        if (h.ja.empty() || h.en.empty() || h.zh.empty())
            add("hint catalogue", "", which + " lacks a language (ja, en and zh are needed)");
    }
}

void ContentCheck::checkSprites() {
    std::set<std::string> seen;
    SpriteSource::setIconDir(iconDir_);
    for (const auto& s : collectContentFiles(root_)) {
        bool ok = false;
        if (s.name.starts_with("icon:")) {
            const auto path = SpriteSource::resolve(s.name, root_);
            ok = path && fs::exists(iconDir_ / path->filename());
            if (!ok)
                add(s.file, s.pointer,
                    "\"" + s.name + "\" is not an icon of the set (none was extracted as " +
                        (iconDir_ / (s.name.substr(5) + ".svg")).string() + ")");
        } else {
            const auto path = SpriteSource::resolve(s.name, root_);
            ok = path && fs::is_regular_file(*path);
            if (!ok) add(s.file, s.pointer, "\"" + s.name + "\" names no art file below art/");
        }
        // A file that is there must also draw: SDL2_image draws no text, filters, clip paths
        // or patterns. Checked here rather than at every start of the game.
        if (ok && seen.insert(s.name).second)
            if (const std::string bad = SpriteCache::check(s.name, root_); !bad.empty())
                add(s.file, s.pointer, bad);
        seen.insert(s.name);
    }
}

}  // namespace tricklet
