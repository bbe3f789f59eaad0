#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Result.h"

namespace httplib {
class Server;
}

namespace tricklet {

// The development stand-in for the maker's servers, on this machine only: the
// cross-promotion list with its pictures and the remote settings document, read from
// `content/promo/` on every request so an edit shows at once.
//
//   GET /myAppAd/installedAppCheckerAd?id=...[&lang=ja]   list.json (list.ja.json for lang=ja)
//   GET /myAppAd/pictures/NAME.png                        pictures/NAME.png
//   GET /remote-settings.json                             remote-settings.json
//
// "{server}" in the list stands for the server's own address.
class PromoServer {
  public:
    struct Options {
        std::filesystem::path content;  // the content folder (its promo/ is served)
        int port = 0;                   // 0: any free port
        std::string rsVersion;          // when set, "RSVer_And" served instead of the file's
        bool quiet = false;             // no line per request
    };

    explicit PromoServer(Options options);
    ~PromoServer();
    PromoServer(const PromoServer&) = delete;
    PromoServer& operator=(const PromoServer&) = delete;

    // Binds 127.0.0.1; false with `error` when the port cannot be had.
    Status bind();
    // Serves until stop() (from another thread or a signal handler's thread).
    void run();
    void stop();
    // Whether run() has started serving (a stop() before that is not heard).
    bool isRunning() const;

    int port() const { return port_; }
    std::string baseUrl() const;
    // A settings file pointing the game at this server.
    std::string settingsToml() const;

  private:
    void routes();

    Options options_;
    std::unique_ptr<httplib::Server> http_;
    int port_ = -1;
};

}  // namespace tricklet
