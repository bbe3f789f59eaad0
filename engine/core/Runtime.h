#pragma once
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace tricklet {

// The one owner of what the game reads through static accessors: the clock, the random numbers, the
// preference store, the sound device, the settings and the service slots (Time, Random,
// PlayerPrefs, AudioDevice, Settings, AdSdk, ...), the device's language and screen and the quit
// request (Application), the program's folders (SpriteSource's icons, InstallPaths, DiskCache),
// the managers' live instances (RuntimeRef), the content parsed so far (controllers, sound
// libraries) and the pictures that arrived (TextureStore). Each accessor keeps its state here
// instead of in a static of its own, made on first use, so a runtime that goes away takes all of
// it along and the next one starts clean whatever the order of its set-up calls. The runtime host
// makes one per run; an engine made without one makes its own, and code that runs with neither
// uses a process-wide one.
//
// A thread that works for a run (a scene parsed ahead) binds itself to that run's runtime with a
// ThreadScope, and may then ask for its state while the main thread does too.
class Runtime {
  public:
    Runtime();  // becomes the current runtime until it is destroyed
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime this thread is bound to, else the innermost live runtime, else the
    // process-wide one.
    static Runtime& current();
    // Whether a runtime made by a host or an engine is live (or this thread is bound to one).
    static bool hosted();
    // Tells this runtime from every other the process has made (never 0).
    unsigned long long serial() const { return serial_; }

    // Binds the calling thread to a runtime while it lives: its current() is that runtime
    // whatever runtimes the main thread makes or ends meanwhile. The runtime must outlive it.
    class ThreadScope {
      public:
        explicit ThreadScope(Runtime& runtime);
        ~ThreadScope();
        ThreadScope(const ThreadScope&) = delete;
        ThreadScope& operator=(const ThreadScope&) = delete;

      private:
        Runtime* previous_;
    };

    // The state of type T in this runtime, made on first use.
    template <class T>
    T& state() {
        const size_t id = typeId<T>();
        if (void* found = find(id)) return *static_cast<T*>(found);
        return *static_cast<T*>(add(id, std::make_unique<Holder<T>>()));
    }

  private:
    struct Slot {
        virtual ~Slot() = default;
        virtual void* get() = 0;
    };
    template <class T>
    struct Holder final : Slot {
        T value{};
        void* get() override { return &value; }
    };
    struct ProcessWide {};
    explicit Runtime(ProcessWide);

    // A small number per type of state, the same in every runtime, handed out on first use.
    template <class T>
    static size_t typeId() {
        static const size_t id = nextTypeId();
        return id;
    }
    static size_t nextTypeId();

    void* find(size_t id);
    // Keeps `slot` unless another thread made the same state first; returns the kept one's.
    void* add(size_t id, std::unique_ptr<Slot> slot);

    Runtime* previous_ = nullptr;
    unsigned long long serial_;
    bool linked_ = false;
    // Looked up without a lock (the state is asked for all the time); a type past the table's
    // end is looked up in `overflow_` under the lock.
    static constexpr size_t kTable = 128;
    std::atomic<void*> table_[kTable] = {};
    std::mutex guard_;  // over the two below and `overflow_`
    // In the order made; torn down in reverse, the latest first.
    std::vector<std::pair<size_t, std::unique_ptr<Slot>>> slots_;
    std::unordered_map<size_t, void*> overflow_;
};

}  // namespace tricklet
