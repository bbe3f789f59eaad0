#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/RuntimeRef.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeName.h"
#include "engine/data/ReflectFwd.h"

namespace tricklet {

// A component with a one-time set-up, run on first need rather than at creation.
class BehaviourWithInit : public Component {
  public:
    static void reflect(Reflect<BehaviourWithInit>&) {}

    // Runs Init() the first time it is called, and never again.
    void InitIfNeeded() {
        if (_isInitialized || initializing_) return;
        // Guarded while it runs: an Init() that reaches its own Instance would otherwise
        // start itself again, without end.
        initializing_ = true;
        Init();
        initializing_ = false;
        _isInitialized = true;
    }

  protected:
    virtual void Init() {}
    void awake() override {}

  private:
    bool _isInitialized = false;
    bool initializing_ = false;
};

// One live instance per type, found on first use. A second instance (the copy of a
// surviving manager in a reloaded scene, say) removes its own object when it is created.
template <class T>
class SingletonBehaviour : public BehaviourWithInit {
  public:
    static void reflect(Reflect<SingletonBehaviour<T>>&) {}

    static T* Instance() {
        if (!_instance) _instance = Ref<T>(SceneManager::findObjectOfType<T>());
        T* found = _instance.get();
        if (!found) {
            Debug::logError(typeName<T>() + " is nothing");
            return nullptr;
        }
        found->InitIfNeeded();
        return found;
    }
    // Whether a live instance exists, without logging when none does.
    static bool HasInstance() {
        if (!_instance) _instance = Ref<T>(SceneManager::findObjectOfType<T>());
        return static_cast<bool>(_instance);
    }

  protected:
    void awake() override {
        BehaviourWithInit::awake();
        if (Instance() != static_cast<T*>(this)) destroy(&gameObject());
    }

  private:
    static inline RuntimeRef<T, SingletonBehaviour<T>> _instance;
};

}  // namespace tricklet
