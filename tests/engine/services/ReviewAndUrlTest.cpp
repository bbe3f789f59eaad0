// The review service and the address opener as the game relies on them.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "backends/desktop/DesktopReviewService.h"
#include "backends/desktop/XdgUrlOpener.h"
#include "engine/services/UrlOpener.h"
#include "tests/support/Player.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace tricklet {
namespace {

TEST(DesktopReview, BothStepsSucceedOnTheNextFrameAndShowNothing) {
    Player player;
    DesktopReviewService review;
    auto request = review.requestReviewFlow();
    EXPECT_FALSE(request->isDone()) << "never inside the call";
    player.frames(1);
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), ReviewService::kNoError);
    auto launch = review.launchReviewFlow(request->result());
    EXPECT_FALSE(launch->isDone());
    player.frames(1);
    EXPECT_TRUE(launch->isDone());
}

TEST(DefaultReview, WithoutAPlatformServiceTheRequestEndsInAnError) {
    Player player;
    ReviewService::install(nullptr);
    auto request = ReviewService::current().requestReviewFlow();
    player.frames(1);
    ASSERT_TRUE(request->isDone());
    EXPECT_NE(request->error(), ReviewService::kNoError);
}

TEST(UrlOpener, OpensOnlyTheGamesSchemesAndNothingThatLooksLikeAnOption) {
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://example.org/app", true},
        {"market://details?id=com.example.game", true},
        // Plain http only to this machine, for development servers.
        {"http://127.0.0.1:8080/x", true},
        {"http://localhost/promo", true},
        {"http://[::1]:9000/", true},
        {"http://127.4.5.6", true},
        {"http://example.org/app", false},
        {"http://127.0.0.1@example.org/", false},
        {"http://127.0.0.1.example.org/", false},
        {"http://localhost.example.org/", false},
        {"http://127.0.0.1:80x/", false},
        {"http://127.0.0.256/", false},
        {"", false},
        {"-a https://example.org", false},
        {"--help", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.org/\nrm", false},
        {"HTTPS://example.org", false},
        {"example.org", false},
    };
    for (const auto& c : cases) EXPECT_EQ(UrlOpener::isAllowed(c.url), c.allowed) << c.url;
}

// Children of this process that have ended but not been collected.
int zombieChildren() {
    int zombies = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // pid (comm) state ppid ...: the command may hold spaces, so read after its ')'.
        const size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        char state = 0;
        int ppid = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) != 2) continue;
        if (ppid == getpid() && state == 'Z') ++zombies;
    }
    return zombies;
}

// A stand-in xdg-open first on PATH, so the opener really starts a program.
struct FakeXdgOpen {
    TempDir dir;
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    FakeXdgOpen() {
        const auto script = dir.write("xdg-open", "#!/bin/sh\nexit 0\n");
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        setenv("PATH", (dir.path().string() + ":" + oldPath).c_str(), 1);
    }
    ~FakeXdgOpen() { setenv("PATH", oldPath.c_str(), 1); }
};

TEST(XdgUrlOpener, CollectsItsOwnOpenerAndNoOtherChild) {
    FakeXdgOpen fake;
    // A child of our own that has already ended: only we may collect it.
    char truePath[] = "true";
    char* argv[] = {truePath, nullptr};
    pid_t mine = 0;
    ASSERT_EQ(posix_spawnp(&mine, "true", nullptr, nullptr, argv, environ), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));

    XdgUrlOpener opener;
    ASSERT_TRUE(opener.openURL("https://example.org/app"));
    ASSERT_TRUE(opener.openURL("market://details?id=com.example.game"));
    EXPECT_EQ(waitpid(mine, nullptr, 0), mine) << "the opener took a child that was not its own";

    // The last opener does not stay behind as a zombie once it has ended.
    int zombies = -1;
    for (int i = 0; i < 100 && zombies != 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        zombies = zombieChildren();
    }
    EXPECT_EQ(zombies, 0);
}

}  // namespace
}  // namespace tricklet
