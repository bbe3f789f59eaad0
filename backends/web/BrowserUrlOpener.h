#pragma once
#include "engine/services/UrlOpener.h"

namespace tricklet {

// Opens addresses in a new tab of the browser, with no handle back to the game's page,
// after the same checks as on the desktop.
class BrowserUrlOpener final : public UrlOpener {
  public:
    bool openURL(const std::string& url) override;
};

}  // namespace tricklet
