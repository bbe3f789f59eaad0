#pragma once
#include "engine/services/UrlOpener.h"

namespace tricklet {

// Opens addresses with the desktop's `xdg-open`, started directly (no shell) with the
// address as its one argument; the game never waits for it, a helper thread collects it.
class XdgUrlOpener final : public UrlOpener {
  public:
    bool openURL(const std::string& url) override;
};

}  // namespace tricklet
