#pragma once
#include <gtest/gtest.h>

#include <string>

#include "backends/desktop/DesktopServices.h"
#include "engine/net/WebRequest.h"
#include "engine/settings/Settings.h"
#include "game/flow/PreLoad.h"
#include "tests/support/Player.h"

namespace tricklet {

// The whole game from its start-up scene on the desktop's real services (house ads and
// all), as the shipped program runs it, with the shipped build settings; only no web
// request leaves this machine during a test.
struct DesktopGame {
    Player player;
    // `stage`: started straight on that stage, as `tricklet --stage N` does.
    explicit DesktopGame(const std::string& language = "en", float settle = 1, int stage = -1)
        : player(options(language)) {
        auto settings = Settings::load(Settings::standardFiles(TRICKLET_CONTENT_DIR, {}));
        EXPECT_TRUE(settings) << settings.error();
        if (settings) Settings::setCurrent(std::move(settings).value());
        installDesktopServices(Settings::current(), false, player.dataDir());
        WebRequest::Config net;
        net.offline = true;
        WebRequest::configure(net);
        if (stage >= 0) PreLoad::startOnStage(stage);
        player.loadScene("PreLoad");
        player.advance(settle);
    }
    ~DesktopGame() { uninstallDesktopServices(); }
    static Player::Options options(const std::string& language) {
        Player::Options o;
        o.fakeServices = false;
        o.language = language;
        return o;
    }
};

}  // namespace tricklet
