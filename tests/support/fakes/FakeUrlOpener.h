/*
 * Stands in for the URL opener, applying the inherited isAllowed() check before it records
 * anything, and comes with a guard that installs it for a scope.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/services/UrlOpener.h"

namespace tricklet {

// Records the addresses the game asked to open, and opens none.
class FakeUrlOpener final : public UrlOpener {
  public:
    std::vector<std::string> opened;
    bool openURL(const std::string& url) override {
        // A refused address leaves no entry, so `opened` holds only those that passed.
        if (!isAllowed(url)) return false;
        opened.push_back(url);
        return true;
    }

    struct Installed {
        FakeUrlOpener* fake;
        Installed() {
            auto f = std::make_unique<FakeUrlOpener>();
            fake = f.get();
            UrlOpener::install(std::move(f));
        }
        ~Installed() { UrlOpener::install(nullptr); }
        Installed(const Installed&) = delete;
        Installed& operator=(const Installed&) = delete;
    };
};

}  // namespace tricklet
