#pragma once
#include <curl/curl.h>

#include <string>

namespace tricklet {

// libcurl, opened while the game runs rather than linked to the program: the library and
// the ones it brings along (TLS, compression, name lookup and its protocols' helpers, some
// thirty in all) cost more of every start than anything the game itself does before its
// first picture, and only the network needs them. The first transfer that needs it starts
// opening it on a thread of its own, a few frames into the run (one to a server whose name
// does not resolve fails without it), and transfers wait for it (WebRequestSystem) instead
// of the frame.
// It stays open, and initialised, until the process ends.
class CurlLibrary {
  public:
    // libcurl's entry points that the engine calls.
    struct Api {
        decltype(&curl_multi_init) multiInit;
        decltype(&curl_multi_cleanup) multiCleanup;
        decltype(&curl_multi_add_handle) multiAdd;
        decltype(&curl_multi_remove_handle) multiRemove;
        decltype(&curl_multi_perform) multiPerform;
        decltype(&curl_multi_info_read) multiInfoRead;
        decltype(&curl_easy_init) easyInit;
        decltype(&curl_easy_cleanup) easyCleanup;
        decltype(&curl_easy_setopt) easySetopt;
        decltype(&curl_easy_getinfo) easyGetinfo;
        decltype(&curl_easy_strerror) easyStrerror;
        decltype(&curl_url) url;
        decltype(&curl_url_cleanup) urlCleanup;
        decltype(&curl_url_set) urlSet;
        decltype(&curl_url_get) urlGet;
        decltype(&curl_free) free;
    };
    enum class State { Closed, Opening, Open, Failed };

    // Starts opening and initialising the library, once per process; nothing after that.
    static void open();
    // Closed until open(); Opening while the thread works; then Open, or Failed (error()).
    static State state();
    // The entry points once the library is open; null before that, or when it failed.
    static const Api* api();
    // The entry points, opening the library first if need be and waiting for it; null when
    // it could not be opened.
    static const Api* wait();
    // Why the library could not be opened (empty unless Failed).
    static std::string error();
};

}  // namespace tricklet
