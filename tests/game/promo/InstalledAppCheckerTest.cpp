/*
 * Runs the promotion of other apps in a whole game against a local HTTP server, from the list
 * download through the installed check to the panel and its buttons. The fixture adds its routes
 * and starts the server; a test then sets the list document, calls boot() for a fresh game at the
 * title scene and pumps frames until a log line or the panel appears. Handlers run on the server's
 * threads, which is why the list and the recorded query have a mutex and the picture counter is
 * atomic. Results are read from the checker, the log, the store address and the fake URL opener.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <optional>

#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/TextureStore.h"
#include "engine/settings/Settings.h"
#include "game/ads/AdManager.h"
#include "game/core/ProgressKeys.h"
#include "game/promo/InstalledAppChecker.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/Player.h"
#include "tests/support/fakes/FakePackageQuery.h"
#include "tests/support/fakes/FakeUrlOpener.h"

using namespace tricklet;

namespace {

// The buttons are children of this object, so tests reach them by appending /Picture or /CloseBtn.
constexpr const char* kPanel = "Panel/SafeArea/Promo/ModalPanel";

// An entry of the list; its picture is served by the test server.
std::string entry(const std::string& id, const std::string& picture) {
    // The values are pasted in without JSON escaping, so they must not hold quotes or backslashes.
    // The scheme is given bare, because the checker adds "://" itself.
    return R"({"bundleId": ")" + id + R"(", "urlScheme": ")" + id +
           R"(", "iosUrl": "https://ios.example/)" + id +
           R"(", "androidUrl": "https://store.example/)" + id + R"(", "imgUrl": ")" + picture +
           R"("})";
}

struct Promo : ::testing::Test {
    LoopbackServer server;
    std::optional<FakeUrlOpener::Installed> opener;  // in each game's own runtime
    std::unique_ptr<Player> player;
    FramePump pump;
    std::mutex mutex;
    std::string list;   // what the list address answers
    std::string query;  // the query it was asked with
    std::atomic<int> pictureRequests{0};

    void SetUp() override {
        server.http().Get("/myAppAd/installedAppCheckerAd",
                          [this](const httplib::Request& req, httplib::Response& res) {
                              std::lock_guard lock(mutex);
                              // The raw target keeps the percent-encoding, which parsed parameters
                              // would have lost. Everything after the first '?' is recorded, or an
                              // empty string if there is none.
                              const auto q = req.target.find('?');
                              query = q == std::string::npos ? "" : req.target.substr(q + 1);
                              res.set_content(list, "application/json");
                          });
        server.http().Get("/pic/(.*)", [this](const httplib::Request&, httplib::Response& res) {
            ++pictureRequests;
            res.set_content(tinyPng(), "image/png");
        });
        addHostileRoutes(server);
        server.start();
    }
    void TearDown() override {
        // The opener sits in the game's runtime, so it goes before the player. Clearing the
        // textures last keeps a picture from being found by the next test.
        opener.reset();
        player.reset();
        TextureStore::clear();
    }

    std::string pic(const std::string& name) { return server.url("/pic/" + name + ".png"); }
    // The usual list: this game itself first, then two others.
    std::string threeApps(int listNum = 3) {
        // The picture addresses contain the server's port, so this can be called only after the
        // server has started.
        return R"({"listNum": )" + std::to_string(listNum) + R"(, "quibbloList": [)" +
               entry("com.tricklet.game", pic("self")) + "," +
               entry("org.example.Second", pic("second")) + "," +
               entry("org.example.Third", pic("third")) + "]}";
    }

    // Boots the title against the test server; `cleared` stages have been cleared before.
    void boot(int cleared = 1, const std::string& base = "", std::string language = "en") {
        opener.reset();
        player.reset();  // one game at a time: each owns the services while it runs
        Player::Options options;
        options.language = std::move(language);
        player = std::make_unique<Player>(options);
        // Needs the new player's runtime, so it can't be set up any earlier.
        opener.emplace();
        WebRequest::configure(quickNet(0.4f));
        Settings settings = Settings::current();
        settings.servers.promoBaseUrl = base.empty() ? server.url() : base;
        Settings::setCurrent(settings);
        // This game counts as installed and the two other apps of threeApps() do not, so the
        // promotion passes over entry 0 and picks entry 1.
        player->packages().installed = {"com.tricklet.game", "org.gnome.Maps"};
        PlayerPrefs::setInt(ProgressKeys::kPlayOkStage, cleared);
        // Loaded last, because the title scene starts the promotion, which must find the server
        // address, limits, packages and progress already set.
        player->loadScene("Title");
    }
    InstalledAppChecker& checker() {
        // Call it only after boot(); the reference ends with that game, so it must not be kept
        // across another boot().
        return *SceneManager::findObjectOfType<InstalledAppChecker>();
    }
    std::string storeURL() { return AdManager::Instance()->storeURL; }
    // Plays until the log shows `line` (and a few frames more, for anything after it).
    bool until(const std::string& line, double seconds = 3) {
        // A line logged before the call counts too. The extra frames run even after a timeout, and
        // the result tells only whether the line was seen.
        const bool seen = pump.run(
            *player, [&] { return player->logContains(line); }, seconds);
        player->frames(5);
        return seen;
    }
};

TEST_F(Promo, TheFirstAppNotInstalledIsPromotedAfterAClear) {
    list = threeApps();
    boot();
    ASSERT_TRUE(until("org.example.Second is not installed."));
    // The panel appears only once its picture has arrived, so it is awaited separately from the
    // log line.
    ASSERT_TRUE(pump.run(
        *player, [&] { return player->isActive(kPanel); }, 3));
    EXPECT_TRUE(player->logContains("com.tricklet.game is installed!"));
    EXPECT_TRUE(player->logContains(
        "appInfos(order by priority)\ncom.tricklet.game\norg.example.Second\norg.example.Third\n"));
    EXPECT_EQ(checker().currentAppIndex, 1);
    EXPECT_EQ(checker().appInfos[1].urlScheme, "org.example.Second://");
    EXPECT_EQ(storeURL(), "https://store.example/org.example.Second");
    EXPECT_EQ(checker().rawImage->texture, InstalledAppChecker::kPictureName);
    ASSERT_NE(TextureStore::find(InstalledAppChecker::kPictureName), nullptr);
    EXPECT_EQ(TextureStore::find(InstalledAppChecker::kPictureName)->bytes.size(),
              tinyPng().size());
    std::lock_guard lock(mutex);
    // The id is the identifier with 0.1.0 joined on directly. An English device sends no lang
    // parameter.
    EXPECT_EQ(query, "id=com.tricklet.game0.1.0");
}

TEST_F(Promo, AJapaneseDeviceSendsItsLanguageAndEveryValueIsEncoded) {
    list = threeApps();
    // Sent unencoded, this identifier would add a second lang parameter; encoded, its '&' and '='
    // arrive as %26 and %3D.
    Application::setIdentifier("com.tricklet.game&lang=zz");
    boot(1, "", "ja");
    ASSERT_TRUE(until("Download JSON done."));
    // Restored only after the download, because the query is built from the identifier while the
    // game runs.
    Application::setIdentifier("com.tricklet.game");
    std::lock_guard lock(mutex);
    EXPECT_EQ(query, "lang=ja&id=com.tricklet.game%26lang%3Dzz0.1.0");
}

TEST_F(Promo, APlayerWhoNeverClearedAStageGetsTheStoreLinkButNoPanel) {
    list = threeApps();
    boot(0);
    ASSERT_TRUE(until("org.example.Second is not installed."));
    // Gives a wrongly opened panel or a picture request time to show up before their absence is
    // checked.
    player->frames(30);
    EXPECT_FALSE(player->isActive(kPanel));
    EXPECT_EQ(pictureRequests, 0);
    EXPECT_EQ(storeURL(), "https://store.example/org.example.Second");
}

// What the list may say, and what the promotion makes of it: the entry promoted (-1 for
// none) and the log line where the sequence ends.
TEST_F(Promo, TheListDocumentsRules) {
    struct Case {
        std::string doc;
        int promoted;
        std::string lastLine;
    };
    const std::string second = entry("org.example.Second", "https://p.example/2.png");
    const std::string self = entry("com.tricklet.game", "https://p.example/1.png");
    // listNum limits how many entries count: with 1, only the installed game itself is looked at
    // and the second app is not promoted. A number larger than the list rejects the whole
    // document, even if its first entry could be promoted. 1.0 passes as the integer 1, while the
    // string "1" does not.
    const Case cases[] = {
        {R"({"listNum": 1, "quibbloList": [)" + self + "," + second + "]}", -1,
         "com.tricklet.game is installed!"},
        {R"({"listNum": 0, "quibbloList": [)" + second + "]}", -1, "listNum:0"},
        {R"({"listNum": 1.0, "quibbloList": [)" + second + "]}", 0, "is not installed."},
        {R"({"listNum": 3, "quibbloList": [)" + second + "]}", -1,
         "\"listNum\" is 3 but the list has only 1 entries"},
        {R"({"listNum": "1", "quibbloList": [)" + second + "]}", -1,
         "\"listNum\" is missing or not a number"},
        {R"({"quibbloList": [)" + second + "]}", -1, "\"listNum\" is missing or not a number"},
        {R"({"listNum": 1, "quibbloList": {}})", -1, "\"quibbloList\" is missing or not an array"},
        {R"({"listNum": 1e12, "quibbloList": []})", -1, "does not fit a 32-bit integer"},
        {R"({"listNum": 1, "quibbloList": [7]})", -1, "entry 0 is not an object"},
        {R"({"listNum": 1, "quibbloList": [{"bundleId": 5}]})", -1, "is not a string"},
        {R"([1, 2])", -1, "the list is not a JSON object"},
        {"<html>busy</html>", -1, "the document is not JSON"},
        // A missing key leaves its field empty; the app is still promoted.
        {R"({"listNum": 1, "quibbloList": [{"bundleId": "org.example.Bare"}]})", 0,
         "org.example.Bare is not installed."},
    };
    for (const Case& c : cases) {
        {
            // The server's threads read the list under this lock. It is released before boot(), or
            // the handler would wait for it and the download would time out.
            std::lock_guard lock(mutex);
            list = c.doc;
        }
        boot(0);
        EXPECT_TRUE(until(c.lastLine)) << c.doc;
        EXPECT_EQ(checker().currentAppIndex, c.promoted) << c.doc;
        EXPECT_FALSE(player->isActive(kPanel));
        if (c.promoted < 0) {
            EXPECT_EQ(storeURL(), "") << c.doc;
        }
    }
    // The game of the last case is still running here. Its entry had no urlScheme, so only the
    // added suffix is left.
    EXPECT_EQ(checker().appInfos[0].urlScheme, "://");
    EXPECT_EQ(storeURL(), "");  // the bare entry has no store address
}

TEST_F(Promo, ThePanelsButtons) {
    list = threeApps();
    boot();
    // Before any app is chosen the picture button does nothing, not even a sound.
    checker().PushMyAppAd();
    player->frames(1);
    EXPECT_TRUE(opener->fake->opened.empty());
    EXPECT_EQ(player->sounds().count("btn"), 0);

    ASSERT_TRUE(pump.run(
        *player, [&] { return player->isActive(kPanel); }, 3));
    ASSERT_TRUE(player->tap(std::string(kPanel) + "/Picture")) << player->lastError();
    EXPECT_EQ(opener->fake->opened,
              std::vector<std::string>{"https://store.example/org.example.Second"});
    EXPECT_EQ(player->sounds().count("btn"), 2);  // the picture button's, then the close step's
    EXPECT_FALSE(player->isActive(kPanel));
}

TEST_F(Promo, TheCloseButtonOnlyCloses) {
    list = threeApps();
    boot();
    ASSERT_TRUE(pump.run(
        *player, [&] { return player->isActive(kPanel); }, 3));
    ASSERT_TRUE(player->tap(std::string(kPanel) + "/CloseBtn")) << player->lastError();
    EXPECT_FALSE(player->isActive(kPanel));
    EXPECT_TRUE(opener->fake->opened.empty());
    EXPECT_EQ(player->sounds().count("btn"), 1);
}

TEST_F(Promo, AFailingPackageQueryCountsAsNothingInstalled) {
    list = threeApps();
    boot(0);
    // boot() has just filled the package list, so it is changed here, before the frames that lead
    // to the check.
    player->packages().installed.clear();
    player->packages().failure = "cannot read /usr/share/applications: Permission denied";
    ASSERT_TRUE(until("com.tricklet.game is not installed."));
    EXPECT_TRUE(player->logContains("Permission denied"));
    // With no answer about any package, entry 0 is chosen, although it is this very game.
    EXPECT_EQ(checker().currentAppIndex, 0);
}

// A misbehaving server serving the list stops the promotion with one error line; serving
// the picture, it only keeps the panel away. Either way no frame waits for it.
TEST_F(Promo, MisbehavingServersEndThePromotionQuietly) {
    const char* hostile[] = {"/never",   "/drip",   "/huge", "/loop",
                             "/to-file", "/to-ftp", "/deep", "/cut"};
    for (const char* path : hostile) {
        // The path serves as the base address and the checker appends its own path to it; the
        // hostile routes match everything below them.
        boot(1, server.url(path));
        const bool ended = pump.run(
            *player,
            [&] {
                return player->logContains("www error : ") ||
                       player->logContains("InstalledAppChecker: ");
            },
            2);
        EXPECT_TRUE(ended) << path;
        EXPECT_EQ(storeURL(), "") << path;
        EXPECT_EQ(checker().currentAppIndex, -1) << path;
        // The pump keeps its maximum over all rounds. The bound is half the 0.4 second network
        // limit, so a frame that waited out a request would exceed it.
        EXPECT_LT(pump.longestFrame, 0.2) << path;
    }
    // The last path answers with the JSON list, which is not a picture.
    const char* pictures[] = {"/huge.png", "/never", "/cut", "/myAppAd/installedAppCheckerAd"};
    for (const char* path : pictures) {
        {
            std::lock_guard lock(mutex);
            list = R"({"listNum": 1, "quibbloList": [)" +
                   entry("org.example.Second", server.url(path)) + "]}";
        }
        boot(1);
        EXPECT_TRUE(until("InstalledAppChecker: no picture for org.example.Second")) << path;
        EXPECT_FALSE(player->isActive(kPanel)) << path;
        // The store address is set before the picture is fetched, so it stays even when the
        // picture fails.
        EXPECT_EQ(storeURL(), "https://store.example/org.example.Second") << path;
    }
}

}  // namespace
