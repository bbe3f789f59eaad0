/*
 * Fetches settings from a loopback HTTP server and checks which source answers: the server, the
 * copy stored on disk or the built-in values. Each fetch builds a new service over the same data
 * folder, so only the stored file carries over between them. The response arrives while frames are
 * pumped, never inside the call that asks for it.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "backends/desktop/HttpRemoteConfig.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/Player.h"
#include "tests/support/TempDir.h"

using namespace tricklet;
using Origin = RemoteConfig::ConfigOrigin;

namespace {

struct RemoteSettingsOverHttp : ::testing::Test {
    LoopbackServer server;
    Player player;
    TempDir data;
    FramePump pump;
    // Guards doc and status: the route handler reads them on a server thread while the test
    // changes them through serve().
    std::mutex mutex;
    std::string doc = R"({"RSVer_And": "1.4.0", "表示したkey": "hello", "count": 3})";
    int status = 200;

    void SetUp() override {
        WebRequest::configure(quickNet(0.4f));
        server.http().Get("/rs.json", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex);
            res.status = status;
            res.set_content(doc, "application/json");
        });
        addHostileRoutes(server);
        server.start();
    }
    void serve(std::string text, int code = 200) {
        std::lock_guard lock(mutex);
        doc = std::move(text);
        status = code;
    }

    // One run's fetch: a fresh service over the same data folder, as after a restart.
    struct Fetch {
        std::unique_ptr<HttpRemoteConfig> service;
        std::optional<RemoteConfig::ConfigResponse> response;
    };
    Fetch fetch(const std::string& path = "/rs.json") {
        Fetch f;
        f.service = std::make_unique<HttpRemoteConfig>(
            server.url(path), HttpRemoteConfig::cacheFileIn(data.path()),
            HttpRemoteConfig::Values{{"RSVer_And", "built-in"}});
        // Subscribes before fetching, so the handler is in place whenever the response comes.
        f.service->FetchCompleted().subscribe(
            [&f](RemoteConfig::ConfigResponse r) { f.response = r; });
        f.service->FetchConfigs({}, {});
        EXPECT_FALSE(f.response);  // never inside the call
        // Pumps frames until the response has arrived, since nothing is delivered without them.
        EXPECT_TRUE(pump.run(
            player, [&] { return f.response.has_value(); }, 3));
        return f;
    }
};

TEST_F(RemoteSettingsOverHttp, FreshThenStoredThenBuiltIn) {
    Fetch first = fetch();
    ASSERT_TRUE(first.response);
    EXPECT_EQ(first.response->requestOrigin, Origin::Remote);
    EXPECT_EQ(first.service->GetString("RSVer_And", ""), "1.4.0");
    EXPECT_EQ(first.service->GetString("表示したkey", ""), "hello");
    // The setting exists as the number 3, but GetString returns the fallback instead of converting
    // it.
    EXPECT_EQ(first.service->GetString("count", "none"), "none");  // not a string setting
    EXPECT_TRUE(std::filesystem::exists(HttpRemoteConfig::cacheFileIn(data.path())));

    // The server failing in each way it can, the stored copy stands in.
    serve("oops", 500);
    // Every round reads the copy stored by the first fetch, so a failed fetch must leave that file
    // as it was.
    for (const char* path : {"/rs.json", "/deep", "/never", "/huge", "/to-file", "/cut"}) {
        Fetch later = fetch(path);
        ASSERT_TRUE(later.response) << path;
        EXPECT_EQ(later.response->requestOrigin, Origin::Cached) << path;
        EXPECT_EQ(later.service->GetString("RSVer_And", ""), "1.4.0") << path;
    }
    serve("[1, 2, 3]");
    // Valid JSON with status 200, but a list holds no named settings, so it counts as a failure
    // too.
    EXPECT_EQ(fetch().response->requestOrigin, Origin::Cached);

    // No stored copy (or a broken one): the built-in values.
    std::ofstream(HttpRemoteConfig::cacheFileIn(data.path())) << "{\"RSVer_And\": ";
    // The server still sends the list and the stored file is now cut off, which leaves the
    // built-in values.
    Fetch none = fetch();
    EXPECT_EQ(none.response->requestOrigin, Origin::Default);
    EXPECT_EQ(none.service->GetString("RSVer_And", ""), "built-in");
    EXPECT_TRUE(player.logContains("no stored settings, using the built-in ones"));
}

TEST_F(RemoteSettingsOverHttp, OfflineTheStoredCopyAnswersAFrameLater) {
    // Fills the stored copy while the server can still be reached.
    fetch();
    auto config = quickNet();
    config.offline = true;
    WebRequest::configure(config);
    // Starts the frame count again, so the limit below covers the offline fetch alone.
    pump = {};
    Fetch offline = fetch();
    EXPECT_EQ(offline.response->requestOrigin, Origin::Cached);
    EXPECT_LE(pump.frames, 3);
}

}  // namespace
