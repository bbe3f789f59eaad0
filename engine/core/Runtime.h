#pragma once
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace tricklet {

// The one owner of what the game reads through static accessors: the clock, the random numbers, the
// preference store, the sound device, the settings and the service slots (Time, Random,
// PlayerPrefs, AudioDevice, Settings, AdSdk, ...), the device's language and screen and the quit
// request (Application), the program's folders (SpriteSource's icons, InstallPaths, DiskCache) and
// the managers' live instances (RuntimeRef). Each accessor keeps its state here instead of in a
// static of its own, made on first use, so a runtime that goes away takes all of it along and the
// next one starts clean whatever the order of its set-up calls. The runtime host makes one per run;
// an engine made without one makes its own, and code that runs with neither uses a process-wide
// one.
class Runtime {
  public:
    Runtime();  // becomes the current runtime until it is destroyed
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The innermost live runtime, else the process-wide one.
    static Runtime& current();
    // Whether a runtime made by a host or an engine is live.
    static bool hosted();
    // Tells this runtime from every other the process has made (never 0).
    unsigned long long serial() const { return serial_; }

    // The state of type T in this runtime, made on first use.
    template <class T>
    T& state() {
        if (void* found = find(typeid(T))) return *static_cast<T*>(found);
        auto made = std::make_unique<Holder<T>>();
        T& ref = made->value;
        add(typeid(T), std::move(made));
        return ref;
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

    void* find(std::type_index type);
    void add(std::type_index type, std::unique_ptr<Slot> slot);

    Runtime* previous_ = nullptr;
    unsigned long long serial_;
    bool linked_ = false;
    // In the order made; torn down in reverse, the latest first.
    std::vector<std::pair<std::type_index, std::unique_ptr<Slot>>> slots_;
    std::unordered_map<std::type_index, Slot*> index_;
};

}  // namespace tricklet
