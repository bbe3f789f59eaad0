// The game against the development promo server, as `scripts/play --promo-server` runs it:
// the promotion panel on the title after a clear, its button opening the store address,
// and the remote switch of the rectangle ads; with the server gone the game plays on.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "backends/desktop/HttpRemoteConfig.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/TextureStore.h"
#include "engine/settings/Settings.h"
#include "game/ads/AdManager.h"
#include "game/ads/MAXAdManager.h"
#include "game/core/ProgressKeys.h"
#include "game/promo/InstalledAppChecker.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/Player.h"
#include "tests/support/fakes/FakeServices.h"
#include "tests/support/fakes/FakeUrlOpener.h"
#include "tools/promo-server/PromoServer.h"

namespace tricklet {
namespace {

// Starts a real PromoServer on a thread of its own and points the game at it through the settings
// text that server writes. play() builds the player, installs the HTTP remote settings and loads
// PreLoad; the tests then pump frames until an expected state shows, since answers come over real
// connections at no fixed frame. The game is torn down first and the server last, when DevServer
// stops and joins its thread.
constexpr const char* kPanel = "Panel/SafeArea/Promo/ModalPanel";

struct DevServer {
    PromoServer server;
    std::thread thread;
    explicit DevServer(std::string rsVersion = "")
        : server(
              {.content = TRICKLET_CONTENT_DIR, .rsVersion = std::move(rsVersion), .quiet = true}) {
        // Bound on the calling thread, so a failure is reported here with its error before run()
        // starts on the other one.
        const Status bound = server.bind();
        EXPECT_TRUE(bound) << bound.error();
        thread = std::thread([this] { server.run(); });
        while (!server.isRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~DevServer() {
        // stop() has to come first: run() must return before join() can, and a std::thread
        // destroyed while still joinable ends the whole program.
        server.stop();
        thread.join();
    }
};

struct AgainstTheDevServer : ::testing::Test {
    std::optional<DevServer> dev;  // outlives the game, whose open connections it would wait for
    std::optional<FakeUrlOpener::Installed> opener;  // in the game's own runtime
    std::unique_ptr<Player> player;
    FramePump pump;

    // Starts the game at PreLoad with the settings the server writes for scripts/play,
    // the desktop's remote settings and a player who has cleared stage 0.
    void play(const std::string& settingsToml) {
        // The player comes first because the steps below lean on it: the fake opener is installed
        // in its runtime, and the remote settings' cache file goes in its data folder.
        player = std::make_unique<Player>();
        opener.emplace();
        auto settings = Settings::parse(settingsToml, "promo-server", Settings::current());
        ASSERT_TRUE(settings) << settings.error();
        Settings::setCurrent(settings.value());
        WebRequest::configure(quickNet(2.0f));
        RemoteConfig::install(
            std::make_unique<HttpRemoteConfig>(settings.value().servers.remoteConfigUrl,
                                               HttpRemoteConfig::cacheFileIn(player->dataDir())));
        // Only the game itself is on the installed list, so the promoted app counts as not
        // installed.
        player->packages().installed = {"com.tricklet.game"};
        PlayerPrefs::setInt(ProgressKeys::kPlayOkStage, 1);
        player->loadScene("PreLoad");
    }
    void TearDown() override {
        // Undone in reverse of play(): the opener goes while the runtime it was installed in still
        // exists. The texture store is cleared last, so a picture fetched in one test cannot be
        // found by the next.
        opener.reset();
        player.reset();
        TextureStore::clear();
    }
};

TEST_F(AgainstTheDevServer, ThePanelItsStoreAddressAndTheRemoteSwitch) {
    dev.emplace();
    play(dev->server.settingsToml());
    ASSERT_TRUE(pump.run(
        *player, [&] { return player->isActive(kPanel); }, 5));
    // Waited for separately, so the test does not depend on whether the panel or the switch
    // arrives first.
    ASSERT_TRUE(pump.run(
        *player, [&] { return MAXAdManager::Instance->IsRSMode; }, 5));

    std::ifstream file(std::string(TRICKLET_CONTENT_DIR) + "/promo/pictures/lantern_road.png",
                       std::ios::binary);
    std::ostringstream png;
    png << file.rdbuf();
    const auto* shown = TextureStore::find(InstalledAppChecker::kPictureName);
    ASSERT_NE(shown, nullptr);
    // Compares the raw bytes with the file the server was given, hence the binary mode above; a
    // cut or altered download would differ.
    EXPECT_EQ(std::string(shown->bytes.begin(), shown->bytes.end()), png.str());
    EXPECT_EQ(AdManager::Instance()->storeURL, "https://tricklet.example/apps/lantern-road");

    ASSERT_TRUE(player->tap(std::string(kPanel) + "/Picture")) << player->lastError();
    // The whole list is compared, so a second opening from the one tap would fail too.
    EXPECT_EQ(opener->fake->opened,
              std::vector<std::string>{"https://tricklet.example/apps/lantern-road"});
    EXPECT_FALSE(player->isActive(kPanel));
}

TEST_F(AgainstTheDevServer, AnotherVersionKeepsTheRectangles) {
    dev.emplace("9.9.9");
    play(dev->server.settingsToml());
    ASSERT_TRUE(pump.run(
        *player, [&] { return player->isActive(kPanel); }, 5));
    // The panel has already shown that the server answers; these extra frames give a late switch
    // time to arrive before the check that it did not.
    player->frames(30);
    EXPECT_FALSE(MAXAdManager::Instance->IsRSMode);
}

TEST_F(AgainstTheDevServer, WithTheServerGoneTheGamePlaysOn) {
    std::string toml;
    {
        // A server that really ran supplies the settings, so they hold a well-formed address. It
        // is stopped at the end of this block, before the game starts, and only the copied text
        // remains.
        DevServer gone;
        toml = gone.server.settingsToml();
    }
    play(toml);
    // Both messages are awaited first, so the checks below look at a game that has already met the
    // failure, not one still waiting for an answer.
    ASSERT_TRUE(pump.run(
        *player,
        [&] { return player->logContains("www error : ") && player->logContains("Default : "); },
        5));
    EXPECT_EQ(player->log().count("www error : "), 1);
    EXPECT_FALSE(player->isActive(kPanel));
    EXPECT_FALSE(MAXAdManager::Instance->IsRSMode);
    EXPECT_TRUE(player->tap("Panel/SafeArea/StartBtn")) << player->lastError();
}

}  // namespace
}  // namespace tricklet
