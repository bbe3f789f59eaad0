#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/net/CurlLibrary.h"
#include "engine/net/HostLookup.h"
#include "engine/net/UrlPolicy.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestSystem.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/Player.h"
#include "tests/support/fakes/FakeReachability.h"

namespace tricklet::test {

// Waits for one request inside a routine, as game code does.
class Fetcher : public Component {
  public:
    static void reflect(Reflect<Fetcher>&) {}
    std::string got;
    bool finished = false;
    Routine fetch(std::string url) {
        auto request = WebRequest::get(url);
        co_await request;
        got = request->error().empty() ? request->text() : "error: " + request->error();
        finished = true;
    }
};
TRICKLET_REGISTER(Fetcher);

}  // namespace tricklet::test

using namespace tricklet;
using namespace std::chrono_literals;

namespace {

struct Net : ::testing::Test {
    LoopbackServer server;  // outlives the player, whose connections it would wait for
    Player player;
    FramePump pump;

    void SetUp() override {
        WebRequest::configure(quickNet());
        auto& h = server.http();
        h.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        h.Get("/tiny.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(tinyPng(), "image/png");
        });
        h.Get("/moved",
              [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        h.Get("/to-outside", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("http://example.com/");
        });
        addHostileRoutes(server);
        server.start();
    }

    bool wait(const std::shared_ptr<WebRequest>& r, double seconds = 5) {
        return pump.run(
            player, [&] { return r->isDone(); }, seconds);
    }
};

TEST_F(Net, FetchesTextPicturesAndFollowsARedirect) {
    auto text = WebRequest::get(server.url("/hello"));
    auto picture = WebRequest::getPicture(server.url("/tiny.png"));
    auto moved = WebRequest::get(server.url("/moved"));
    EXPECT_FALSE(text->isDone());  // nothing is fetched inside the call
    ASSERT_TRUE(pump.run(
        player, [&] { return text->isDone() && picture->isDone() && moved->isDone(); }, 5));
    EXPECT_EQ(text->error(), "");
    EXPECT_EQ(text->text(), "hello");
    EXPECT_EQ(text->responseCode(), 200);
    EXPECT_EQ(picture->error(), "");
    EXPECT_EQ(picture->bytes().size(), tinyPng().size());
    EXPECT_EQ(picture->pictureWidth(), 1u);
    EXPECT_EQ(moved->text(), "hello");
}

TEST_F(Net, ARoutineAwaitsTheRequest) {
    GameObject* o = GameObject::create("Fetcher");
    auto* fetcher = o->addComponent<test::Fetcher>();
    fetcher->startRoutine(fetcher->fetch(server.url("/hello")));
    ASSERT_TRUE(pump.run(
        player, [&] { return fetcher->finished; }, 5));
    EXPECT_EQ(fetcher->got, "hello");
    // Stopped mid-wait, the routine takes its request along and nothing is left running.
    fetcher->finished = false;
    fetcher->startRoutine(fetcher->fetch(server.url("/never")));
    player.frames(2);
    destroy(o);
    player.frames(2);
    EXPECT_EQ(player.engine().system<WebRequestSystem>().active(), 0u);
}

TEST_F(Net, HttpErrorsAndRefusedAddresses) {
    auto missing = WebRequest::get(server.url("/nothing-here"));
    auto outside = WebRequest::get(server.url("/to-outside"));
    ASSERT_TRUE(pump.run(
        player, [&] { return missing->isDone() && outside->isDone(); }, 5));
    EXPECT_EQ(missing->error(), "HTTP 404");
    EXPECT_NE(outside->error().find("a redirect to http://example.com/ was not followed"),
              std::string::npos)
        << outside->error();

    // Refused before any frame, without touching the network.
    const std::pair<const char*, const char*> refused[] = {
        {"http://example.com/list", "plain http is allowed only to this machine"},
        {"http://127.0.0.1.example.com/", "plain http is allowed only to this machine"},
        {"ftp://example.com/list", "the scheme \"ftp\" is not allowed"},
        {"file:///etc/passwd", "the scheme \"file\" is not allowed"},
        {"javascript:alert(1)", "refused address"},
        {"https://exa mple.com/", "spaces or control characters"},
        {"no address at all", "refused address"},
    };
    for (auto [url, why] : refused) {
        auto r = WebRequest::get(url);
        EXPECT_TRUE(r->isDone()) << url;
        EXPECT_NE(r->error().find(why), std::string::npos) << url << ": " << r->error();
    }
    for (const char* local : {"http://localhost:1/", "http://127.0.0.1:1/", "http://[::1]:1/"})
        EXPECT_TRUE(UrlPolicy::refusal(local).empty()) << local;
}

// libcurl opens on a thread a few frames into the run: a request asked for before then
// waits for it, and its address is judged (and refused, if need be) once it is open.
TEST_F(Net, ARequestAskedForBeforeTheNetworkLibraryOpensWaitsForIt) {
    if (CurlLibrary::state() != CurlLibrary::State::Closed)
        GTEST_SKIP() << "an earlier test in this process opened the library";
    auto refused = WebRequest::get("ftp://example.com/list");
    auto text = WebRequest::get(server.url("/hello"));
    EXPECT_FALSE(refused->isDone()) << "judged without the fetcher's parser";
    while (Time::frameCount() + 1 < WebRequestSystem::kOpenFrame) {
        player.frames(1);
        EXPECT_EQ(CurlLibrary::state(), CurlLibrary::State::Closed) << "opened in the first frames";
    }
    ASSERT_TRUE(pump.run(
        player, [&] { return refused->isDone() && text->isDone(); }, 5));
    EXPECT_NE(refused->error().find("the scheme \"ftp\" is not allowed"), std::string::npos)
        << refused->error();
    EXPECT_EQ(text->error(), "");
    EXPECT_EQ(text->text(), "hello");
}

// A server whose name does not resolve is answered without the network library, which a
// run that reaches no server never opens; the next request that needs it still opens it.
TEST_F(Net, ANameThatDoesNotResolveFailsWithoutOpeningTheNetworkLibrary) {
    if (CurlLibrary::state() != CurlLibrary::State::Closed)
        GTEST_SKIP() << "an earlier test in this process opened the library";
    if (HostLookup::plainHost("https://a.example/").empty())
        GTEST_SKIP() << "a proxy is set for https: the proxy looks names up";
    // .invalid is never a name (reserved for that); the two share one lookup.
    auto list = WebRequest::get("https://promo.tricklet.invalid/list");
    auto picture = WebRequest::getPicture("https://PROMO.tricklet.invalid:8443/a.png?x=1");
    ASSERT_TRUE(pump.run(
        player, [&] { return list->isDone() && picture->isDone(); }, 5));
    for (const auto& r : {list, picture})
        EXPECT_NE(r->error().find("Could not resolve host: "), std::string::npos) << r->error();
    EXPECT_EQ(CurlLibrary::state(), CurlLibrary::State::Closed);

    auto text = WebRequest::get(server.url("/hello"));
    ASSERT_TRUE(wait(text));
    EXPECT_EQ(text->error(), "");
    EXPECT_EQ(text->text(), "hello");
}

// Only a plain https address is looked up beforehand; anything else is the library's to
// judge (its parser is the one that decides which host a request goes to).
TEST(HostLookupTest, OnlyAPlainHttpsAddressIsLookedUpBeforehand) {
    if (HostLookup::plainHost("https://a.example/").empty())
        GTEST_SKIP() << "a proxy is set for https: every name is the proxy's";
    const std::pair<const char*, const char*> cases[] = {
        {"https://promo.tricklet.example/myAppAd/x?id=1", "promo.tricklet.example"},
        {"HTTPS://Config.Example:8443", "Config.Example"},
        {"https://a.example?q", "a.example"},
        {"https://a.example#top", "a.example"},
        {"https://a.example./", "a.example."},
        {"http://a.example/", ""},  // plain http: the address policy's to refuse
        {"ftp://a.example/", ""},
        {"https://user@a.example/", ""},
        {"https://[::1]:8443/", ""},
        {"https://a.example:99999/", ""},
        {"https://a.example:/", ""},
        {"https://a..example/", ""},
        {"https://.a.example/", ""},
        {"https://a.exa_mple/", ""},
        {"https://a.example\\@b.example/", ""},
        {"https://a.example/ space", ""},
        {"https://localhost:8443/", ""},
        {"https://dev.LOCALHOST/", ""},
        {"https://", ""},
    };
    for (auto [url, host] : cases) EXPECT_EQ(HostLookup::plainHost(url), host) << url;
}

TEST_F(Net, OfflineFailsAtOnce) {
    auto config = quickNet();
    config.offline = true;
    WebRequest::configure(config);
    auto r = WebRequest::get(server.url("/hello"));
    EXPECT_TRUE(r->isDone());
    EXPECT_NE(r->error().find("offline"), std::string::npos);

    // With no network up, the outside fails at once but this machine still answers.
    WebRequest::configure(quickNet());
    player.network().setOnline(false);
    auto outside = WebRequest::get("https://promo.tricklet.example/list");
    EXPECT_TRUE(outside->isDone());
    EXPECT_NE(outside->error().find("offline: no network is reachable"), std::string::npos);
    auto local = WebRequest::get(server.url("/hello"));
    ASSERT_TRUE(wait(local));
    EXPECT_EQ(local->text(), "hello");
}

// Every misbehaving server ends in an error within the timeout, and while it lasts the
// frames go on without waiting for it.
TEST_F(Net, HostileServersEndInAnErrorWithinTheTimeout) {
    struct Case {
        const char* path;
        bool picture;
        const char* error;
    };
    const Case cases[] = {
        {"/never", false, "Timeout was reached"},
        {"/drip", false, "Timeout was reached"},
        {"/huge", false, "larger than 65536 bytes"},
        {"/huge-sized", false, "larger than 65536 bytes"},
        {"/loop", false, "more than 5 redirects"},
        {"/to-file", false, "the scheme \"file\" is not allowed"},
        {"/to-ftp", false, "the scheme \"ftp\" is not allowed"},
        {"/huge.png", true, "claims 100000x100000 pixels"},
        {"/hello", true, "not a PNG picture"},
        {"/cut", false, "Transferred a partial file"},
    };
    // Side by side, so the slow ones share their wait; each once the one before has
    // reached the server, as the server's accept queue is short.
    std::vector<std::shared_ptr<WebRequest>> requests;
    for (const Case& c : cases) {
        const int before = server.received();
        requests.push_back(c.picture ? WebRequest::getPicture(server.url(c.path))
                                     : WebRequest::get(server.url(c.path)));
        auto& r = requests.back();
        pump.run(
            player, [&] { return server.received() > before || r->isDone(); }, 1);
    }
    const float timeout = WebRequest::config().timeout;
    const bool allDone = pump.run(
        player,
        [&] {
            for (auto& r : requests)
                if (!r->isDone()) return false;
            return true;
        },
        timeout + 1.0);
    for (size_t i = 0; i < requests.size(); ++i) {
        EXPECT_TRUE(requests[i]->isDone()) << cases[i].path;
        EXPECT_NE(requests[i]->error().find(cases[i].error), std::string::npos)
            << cases[i].path << ": " << requests[i]->error();
    }
    EXPECT_TRUE(allDone);
    EXPECT_GT(pump.frames, 20);
    EXPECT_LT(pump.longestFrame, timeout / 2) << "a frame waited for the network";
}

TEST(QueryValueTest, EverythingButUnreservedIsEncoded) {
    EXPECT_EQ(encodeQueryValue("com.tricklet.game0.1.0"), "com.tricklet.game0.1.0");
    EXPECT_EQ(encodeQueryValue("a&b=c d#e?/\xe3\x81\x82"), "a%26b%3Dc%20d%23e%3F%2F%E3%81%82");
}

}  // namespace
