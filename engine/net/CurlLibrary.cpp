/*
 * Loads libcurl with dlopen on a background thread and hands out its functions as a table of
 * pointers. open starts the thread, load fills the table and runs curl_global_init, and finish
 * publishes the outcome through state. The table and the error text are handed out only after Open
 * or Failed has been seen there, which makes the thread's earlier plain writes visible to the
 * reader. api returns at once, while wait blocks until the outcome is known.
 */
#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#ifndef TRICKLET_CURL_LIBRARY
#define TRICKLET_CURL_LIBRARY "libcurl.so.4"
#endif

namespace tricklet {

namespace {

struct Loader {
    std::once_flag once;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable opened;
    std::atomic<CurlLibrary::State> state{CurlLibrary::State::Closed};
    CurlLibrary::Api api{};
    std::string error;  // written before state turns Failed, read after

    // The process ends only once the thread is done: exit would otherwise tear down what
    // an unfinished open or initialisation is still using.
    ~Loader() {
        if (thread.joinable()) thread.join();
    }

    // F is deduced from the slot, so the pointer from dlsym gets the signature that curl's header
    // declares. A missing symbol leaves the slot null and its name in error.
    template <class F>
    bool find(void* lib, const char* name, F& slot) {
        void* f = dlsym(lib, name);
        if (!f) error = std::string("libcurl has no ") + name;
        slot = reinterpret_cast<F>(f);
        return f != nullptr;
    }

    void load() {
        // RTLD_NOW resolves the library's function references here, on this thread, so an
        // unresolved one fails the open instead of a later call.
        void* lib = dlopen(TRICKLET_CURL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            const char* why = dlerror();
            error = std::string("the network library could not be opened: ") +
                    (why ? why : TRICKLET_CURL_LIBRARY);
            finish(CurlLibrary::State::Failed);
            return;
        }
        decltype(&curl_global_init) globalInit = nullptr;
        // The chain stops at the first missing symbol, so error names that one and
        // curl_global_init is not run.
        const bool found =
            find(lib, "curl_global_init", globalInit) &&
            find(lib, "curl_multi_init", api.multiInit) &&
            find(lib, "curl_multi_cleanup", api.multiCleanup) &&
            find(lib, "curl_multi_add_handle", api.multiAdd) &&
            find(lib, "curl_multi_remove_handle", api.multiRemove) &&
            find(lib, "curl_multi_perform", api.multiPerform) &&
            find(lib, "curl_multi_info_read", api.multiInfoRead) &&
            find(lib, "curl_easy_init", api.easyInit) &&
            find(lib, "curl_easy_cleanup", api.easyCleanup) &&
            find(lib, "curl_easy_setopt", api.easySetopt) &&
            find(lib, "curl_easy_getinfo", api.easyGetinfo) &&
            find(lib, "curl_easy_strerror", api.easyStrerror) && find(lib, "curl_url", api.url) &&
            find(lib, "curl_url_cleanup", api.urlCleanup) &&
            find(lib, "curl_url_set", api.urlSet) && find(lib, "curl_url_get", api.urlGet) &&
            find(lib, "curl_free", api.free);
        if (found && globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            error = "the network library could not be initialised";
        }
        finish(error.empty() ? CurlLibrary::State::Open : CurlLibrary::State::Failed);
    }

    void finish(CurlLibrary::State result) {
        {
            // Without the lock, the store and the notify could both fall between a waiter's check
            // of state and its going to sleep, and wait would miss the wake-up.
            std::lock_guard lock(mutex);
            state.store(result, std::memory_order_release);
        }
        opened.notify_all();
    }
};

Loader& loader() {
    static Loader l;
    return l;
}

}  // namespace

void CurlLibrary::open() {
    Loader& l = loader();
    std::call_once(l.once, [&l] {
        l.state.store(State::Opening, std::memory_order_release);
        l.thread = std::thread([&l] { l.load(); });
    });
}

CurlLibrary::State CurlLibrary::state() {
    return loader().state.load(std::memory_order_acquire);
}

const CurlLibrary::Api* CurlLibrary::api() {
    Loader& l = loader();
    return l.state.load(std::memory_order_acquire) == State::Open ? &l.api : nullptr;
}

const CurlLibrary::Api* CurlLibrary::wait() {
    open();
    Loader& l = loader();
    std::unique_lock lock(l.mutex);
    // open has returned by now, so state has left Closed; if loading has already ended, this does
    // not block.
    l.opened.wait(lock, [&l] { return l.state.load() != State::Opening; });
    return l.state.load() == State::Open ? &l.api : nullptr;
}

std::string CurlLibrary::error() {
    Loader& l = loader();
    return l.state.load(std::memory_order_acquire) == State::Failed ? l.error : std::string();
}

}  // namespace tricklet
