#include "engine/services/UrlOpener.h"

#include "engine/core/Debug.h"

namespace tricklet {

namespace {

class LoggingUrlOpener final : public UrlOpener {
  public:
    bool openURL(const std::string& url) override {
        if (!isAllowed(url)) {
            Debug::log("UrlOpener: refused \"" + url + "\"");
            return false;
        }
        Debug::log("UrlOpener: would open " + url);
        return true;
    }
};

std::unique_ptr<UrlOpener>& slot() {
    static std::unique_ptr<UrlOpener> opener = std::make_unique<LoggingUrlOpener>();
    return opener;
}

bool startsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

}  // namespace

UrlOpener& UrlOpener::current() {
    return *slot();
}

void UrlOpener::install(std::unique_ptr<UrlOpener> opener) {
    slot() = opener ? std::move(opener) : std::make_unique<LoggingUrlOpener>();
}

bool UrlOpener::isAllowed(const std::string& url) {
    if (url.empty() || url.front() == '-' || url.size() > 2048) return false;
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return false;
    return startsWith(url, "https://") || startsWith(url, "http://") ||
           startsWith(url, "market://");
}

}  // namespace tricklet
