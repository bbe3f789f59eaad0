#pragma once
#include <memory>
#include <string>

namespace tricklet {

// Hands an address to the system (a store page, a promoted app's page). Implementations
// open only the schemes the game uses and never pass the address through a shell.
class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    // Returns false (with a log line) when the address was refused or could not be opened.
    virtual bool openURL(const std::string& url) = 0;

    // The one in use; until a platform installs its own, addresses are only logged.
    static UrlOpener& current();
    static void install(std::unique_ptr<UrlOpener> opener);

    // Whether an address is one the game may open at all: https or market (http only to
    // this machine's loopback addresses), no leading '-', no control characters.
    static bool isAllowed(const std::string& url);
};

}  // namespace tricklet
