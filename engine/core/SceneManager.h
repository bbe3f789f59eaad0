#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/reactive/Subject.h"

namespace tricklet {

struct SceneAsset;
struct SceneParse;

// Loads scenes by name from the content folder ("Main" is content/scenes/Main.json; a
// name ending in ".json" is a path relative to the content folder or absolute). The parsed
// form of every scene is kept, so loading one again only instantiates it.
class SceneManager {
  public:
    // The scene is replaced at the start of the next frame (at once when no frame is
    // running): the handler that asks for it finishes first, in the old scene.
    static void loadScene(const std::string& name);
    // Completes on a later frame; the operation's isDone() turns true when the new scene
    // has replaced the old one.
    static std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string& name);

    static Scene* activeScene();
    static Scene& keepAliveScene();
    // Moves a root object into the keep-alive scene, where scene loads leave it alone.
    static void dontDestroyOnLoad(GameObject* object);

    // The first live component of type T on an active object: the keep-alive scene is
    // searched first, then the active scene, each in hierarchy order.
    template <class T>
    static T* findObjectOfType() {
        T* found = nullptr;
        forEachActiveComponent([&](Component* c) {
            if (!found) found = dynamic_cast<T*>(c);
            return found != nullptr;
        });
        return found;
    }
    // An object by path from a scene root ("Panel/SafeArea/HintPanel"), in the keep-alive
    // scene or the active scene. Only active objects unless `includeInactive`.
    static GameObject* find(std::string_view path, bool includeInactive = false);

    // Emits the scene's name each time a scene has been loaded and has gone live.
    static Stream<std::string> sceneLoaded();
    // How many scenes have gone live so far: a renderer tells a new screen by it.
    static long loadCount();
    // Whether a loadScene asked for during this frame replaces the scene at the start of
    // the next: what this frame shows is on its way out.
    static bool replacing();

    // The parsed form of a scene, parsed on first use (a content error is fatal).
    static std::shared_ptr<const SceneAsset> asset(const std::string& name);
    // Starts parsing a scene on a thread of its own while the game goes on, so that it is
    // ready when it is first asked for (which waits for the parse if it is not finished);
    // nothing when it is parsed or being parsed already. Its content errors are fatal when
    // it is asked for, as they would be had it been parsed then.
    static void parseAhead(const std::string& name);
    // Drops every parsed scene (used when content changes on disk, and by tests).
    static void clearCache();

  private:
    friend class Engine;
    static void forEachActiveComponent(const std::function<bool(Component*)>& visit);
    static void processPending();
    static void swapTo(const std::string& name, std::shared_ptr<const SceneAsset> asset);
};

struct Engine::SceneState {
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> keepAlive = std::make_unique<Scene>("DontDestroyOnLoad");
    struct Pending {
        std::string name;
        std::shared_ptr<AsyncOperation> op;  // null for loadScene
        std::shared_ptr<const SceneAsset> asset;
        long requestedFrame = 0;
    };
    std::vector<Pending> pending;
    std::map<std::string, std::shared_ptr<const SceneAsset>> cache;
    std::map<std::string, std::shared_ptr<SceneParse>> ahead;  // being parsed on a thread
    Subject<std::string> loaded;
    long loads = 0;
};

}  // namespace tricklet
