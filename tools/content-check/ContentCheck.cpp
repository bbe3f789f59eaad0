#include "tools/content-check/ContentCheck.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "backends/sdl/SpriteCache.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/SceneAsset.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/SpriteSource.h"
#include "game/core/StageBase.h"
#include "game/core/StageManager.h"
#include "tests/support/Player.h"
#include "tools/content-check/ContentFiles.h"
#include "tools/content-format/ContentFormat.h"

namespace fs = std::filesystem;

namespace tricklet {

std::string Finding::text() const {
    return file + (pointer.empty() ? "" : " at " + pointer) + ": " + message;
}

ContentCheck::ContentCheck(fs::path contentRoot, fs::path iconDir)
    : root_(std::move(contentRoot)), iconDir_(std::move(iconDir)) {}

void ContentCheck::add(std::string file, std::string pointer, std::string message) {
    findings_.push_back({std::move(file), std::move(pointer), std::move(message)});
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
        Player::Options options;
        options.content = root_;
        Player player(options);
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
    return findings_;
}

// Stage, clip and prefab files keep the compact layout, so a stage reads as its shape.
void ContentCheck::checkLayout() {
    for (const auto& rel : ContentFormat::formattedFiles(root_)) {
        std::ifstream in(root_ / rel, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string formatted, error;
        if (!ContentFormat::format(text.str(), formatted, error)) continue;  // reported above
        if (formatted != text.str())
            add(rel.generic_string(), "",
                "not in the content layout: run `content-format content` "
                "(build/*/tools/content-format)");
    }
}

void ContentCheck::checkSceneFile(Player& player, const fs::path& file) {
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

void ContentCheck::checkLoaded(Player&, const std::string&, const SceneAsset& asset) {
    Scene* scene = SceneManager::activeScene();
    if (!scene) return;
    const auto& roots = scene->roots();
    for (size_t i = 0; i < roots.size() && i < asset.roots.size(); ++i) {
        checkParameters(*roots[i], asset);
        checkEndings(*roots[i], asset);
    }
}

// Every parameter a script's code sets must be declared by an animator on the script's
// object or below it (where stage scripts keep theirs).
void ContentCheck::checkParameters(GameObject& root, const SceneAsset& asset) {
    std::map<const GameObject*, int> nodes;
    const auto rootIt = std::find_if(asset.roots.begin(), asset.roots.end(),
                                     [&](int r) { return asset.nodes[r].name == root.name(); });
    if (rootIt != asset.roots.end()) pairNodes(root, asset, *rootIt, nodes);
    forEachObject(root, [&](GameObject& object) {
        for (const auto& component : object.components()) {
            const TypeInfo* type = TypeRegistry::typeOf(*component);
            if (!type) continue;
            const auto uses = type->allParameters();
            if (uses.empty()) continue;
            std::vector<const Animator*> animators;
            forEachObject(object, [&](GameObject& o) {
                for (auto* a : o.getComponents<Animator>()) animators.push_back(a);
            });
            const Where where = whereOf(nodes, asset, object, component.get());
            if (animators.empty()) {
                add(where.file, where.pointer,
                    type->name + " sets animator parameters, but no Animator is on " +
                        object.path() + " or below it");
                continue;
            }
            for (const auto& use : uses) {
                bool found = false;
                for (const Animator* a : animators) {
                    const AnimatorController* c = a->controller.controller.get();
                    const int p = c ? c->findParameter(use.name) : -1;
                    if (p >= 0 && use.kind == toString(c->parameters[p].type)) found = true;
                }
                if (!found)
                    add(where.file, where.pointer,
                        type->name + " sets the " + use.kind + " \"" + use.name +
                            "\", which no animator on " + object.path() + " or below it declares");
            }
        }
    });
}

// A stage's ID is its index in the stage manager's list; each gameOver(id) its animations
// report must lie within that stage's ending count (-1 records nothing and is allowed).
void ContentCheck::checkEndings(GameObject& root, const SceneAsset& asset) {
    std::vector<StageManager*> managers;
    forEachObject(root, [&](GameObject& o) {
        for (auto* m : o.getComponents<StageManager>()) managers.push_back(m);
    });
    std::map<const GameObject*, int> nodes;
    const auto rootIt = std::find_if(asset.roots.begin(), asset.roots.end(),
                                     [&](int r) { return asset.nodes[r].name == root.name(); });
    if (rootIt != asset.roots.end()) pairNodes(root, asset, *rootIt, nodes);
    for (StageManager* manager : managers) {
        const auto& list = manager->stageList;
        for (int id = 0; id < static_cast<int>(list.size()); ++id) {
            StageBase* stage = list[id].get();
            if (!stage) continue;
            if (id >= StageManager::kStageCount) {
                const Where where = whereOf(nodes, asset, manager->gameObject(), manager);
                add(where.file, where.pointer + "/stageList/" + std::to_string(id),
                    "the game has " + std::to_string(StageManager::kStageCount) +
                        " stages; this entry has no ID");
                continue;
            }
            const int count = StageManager::kStageGameOverCount[id];
            forEachObject(stage->gameObject(), [&](GameObject& o) {
                for (const Animator* a : o.getComponents<Animator>()) {
                    const AnimatorController* c = a->controller.controller.get();
                    if (!c) continue;
                    for (const auto& clip : c->clips)
                        for (const auto& e : clip.events) {
                            if (e.operation != "gameOver") continue;
                            const int gid = e.arg.kind == ArgKind::Int ? e.arg.i : -2;
                            if (gid == -1 || (gid >= 0 && gid < count)) continue;
                            const std::string call =
                                "gameOver(" +
                                (e.arg.kind == ArgKind::Int ? std::to_string(e.arg.i) : "?") + ")";
                            const std::string range =
                                count == 0
                                    ? "it has no game-over ending (only -1, which records nothing)"
                                    : "its IDs are 0 to " + std::to_string(count - 1) + " (or -1)";
                            add(c->fileOf(clip), e.pointer,
                                call + " is outside stage " + std::to_string(id) + " (" +
                                    stage->gameObject().name() + "): " + range);
                        }
                }
            });
        }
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
