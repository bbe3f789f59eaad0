#include "engine/core/SceneManager.h"

#include <algorithm>
#include <future>

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/SceneAsset.h"
#include "engine/data/TypeRegistry.h"

namespace tricklet {

// A scene parsed on a thread of its own; the future waits for the thread when it goes.
struct SceneParse {
    std::shared_ptr<SceneAsset> parsed;
    std::vector<ContentError> errors;
    std::future<void> done;
};
namespace {
Engine::SceneState& state() {
    return Engine::current().sceneState();
}

std::filesystem::path sceneFile(const std::string& name) {
    const auto& root = Engine::current().contentRoot();
    if (name.ends_with(".json")) {
        std::filesystem::path p(name);
        return p.is_absolute() ? p : root / p;
    }
    return root / "scenes" / (name + ".json");
}

void visitTree(GameObject* o, const std::function<bool(Component*)>& visit, bool& stop) {
    if (stop || !o->activeInHierarchy() || o->isDestroying()) return;
    // Disabled components on active objects count too, as with an engine's find-by-type.
    for (size_t i = 0; i < o->components().size() && !stop; ++i) {
        Component* c = o->components()[i].get();
        if (!c->isDestroying()) stop = visit(c);
    }
    for (size_t i = 0; i < o->childCount() && !stop; ++i) visitTree(o->child(i), visit, stop);
}
}  // namespace

std::shared_ptr<const SceneAsset> SceneManager::asset(const std::string& name) {
    auto& s = state();
    if (auto it = s.cache.find(name); it != s.cache.end()) return it->second;
    std::vector<ContentError> errors;
    std::shared_ptr<SceneAsset> parsed;
    if (auto it = s.ahead.find(name); it != s.ahead.end()) {
        const std::shared_ptr<SceneParse> job = std::move(it->second);
        s.ahead.erase(it);
        job->done.wait();
        parsed = std::move(job->parsed);
        errors = std::move(job->errors);
    } else {
        parsed = SceneLoader::parseFile(sceneFile(name), Engine::current().contentRoot(), errors);
    }
    if (!parsed) {
        std::string message = "cannot load scene \"" + name + "\":";
        for (auto& e : errors) message += "\n  " + e.text();
        Engine::fatal(message);
    }
    if (!name.ends_with(".json")) parsed->name = name;
    s.cache[name] = parsed;
    return parsed;
}

void SceneManager::parseAhead(const std::string& name) {
    auto& s = state();
    if (s.cache.contains(name) || s.ahead.contains(name)) return;
    const std::filesystem::path root = Engine::current().contentRoot();
    // What the parser looks up and would otherwise make on first use is made here, so the
    // thread only reads it: every type's description, and the content's sound list.
    TypeRegistry::all();
    AudioLibrary::forContent(root);
    // The thread works for this run: what it parses goes to this runtime's caches, even
    // should another runtime be made meanwhile. The engine waits for it before the runtime
    // goes (the job's future is in the engine's scene state).
    Runtime* runtime = &Runtime::current();
    auto job = std::make_shared<SceneParse>();
    job->done =
        std::async(std::launch::async, [job = job.get(), file = sceneFile(name), root, runtime] {
            const Runtime::ThreadScope bound(*runtime);
            job->parsed = SceneLoader::parseFile(file, root, job->errors);
        });
    s.ahead[name] = std::move(job);
}

void SceneManager::clearCache() {
    auto& s = state();
    s.cache.clear();
    // A parse under way may have read the files as they were.
    for (auto& [name, job] : s.ahead) job->done.wait();
    s.ahead.clear();
}

void SceneManager::loadScene(const std::string& name) {
    auto parsed = asset(name);
    if (!Engine::current().inFrame()) {
        // The newest request wins: a load asked for during the last frame must not
        // replace this one at the start of the next.
        std::erase_if(state().pending, [](const Engine::SceneState::Pending& p) { return !p.op; });
        swapTo(name, parsed);
        return;
    }
    state().pending.push_back({name, nullptr, parsed, Time::frameCount()});
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    state().pending.push_back({name, op, nullptr, Time::frameCount()});
    return op;
}

bool SceneManager::replacing() {
    if (!Engine::tryCurrent()) return false;
    const auto& pending = state().pending;
    return std::any_of(pending.begin(), pending.end(),
                       [](const Engine::SceneState::Pending& p) { return !p.op; });
}

void SceneManager::processPending() {
    auto& s = state();
    if (s.pending.empty()) return;
    // Only the newest request wins when several are queued; older asynchronous ones are
    // completed along with it so nothing waits forever.
    auto pending = std::move(s.pending);
    s.pending.clear();
    std::vector<Engine::SceneState::Pending> keep;
    for (auto& p : pending) {
        if (p.op && !p.asset) {
            // Background loads parse on the first frame after the request and swap on a
            // later one, so the requester always sees at least one frame in between.
            p.asset = asset(p.name);
            p.op->setProgress(0.9f);
            keep.push_back(std::move(p));
            continue;
        }
        swapTo(p.name, p.asset);
        if (p.op) p.op->complete();
    }
    for (auto& k : keep) s.pending.push_back(std::move(k));
}

void SceneManager::swapTo(const std::string& name, std::shared_ptr<const SceneAsset> parsed) {
    auto& s = state();
    if (s.active) s.active->clear();
    s.active = std::make_unique<Scene>(parsed->name.empty() ? name : parsed->name);
    parsed->instantiateInto(*s.active);
    ++s.loads;
    s.loaded.onNext(s.active->name());
}

Scene* SceneManager::activeScene() {
    auto& s = state();
    if (!s.active) s.active = std::make_unique<Scene>("Untitled");
    return s.active.get();
}

Scene& SceneManager::keepAliveScene() {
    return *state().keepAlive;
}

void SceneManager::dontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object;
    while (root->parent()) root = root->parent();
    Scene& keep = keepAliveScene();
    if (root->scene() == &keep) return;
    if (auto owned = root->scene()->removeRoot(root)) keep.addRoot(std::move(owned));
}

GameObject* SceneManager::find(std::string_view path, bool includeInactive) {
    auto& s = state();
    if (auto* o = s.keepAlive->find(path, includeInactive)) return o;
    return s.active ? s.active->find(path, includeInactive) : nullptr;
}

long SceneManager::loadCount() {
    return Engine::tryCurrent() ? state().loads : 0;
}

Stream<std::string> SceneManager::sceneLoaded() {
    return state().loaded.stream();
}

void SceneManager::forEachActiveComponent(const std::function<bool(Component*)>& visit) {
    auto& s = state();
    bool stop = false;
    for (Scene* scene : {s.keepAlive.get(), s.active.get()}) {
        if (!scene) continue;
        for (size_t i = 0; i < scene->roots().size() && !stop; ++i)
            visitTree(scene->roots()[i].get(), visit, stop);
    }
}

}  // namespace tricklet
