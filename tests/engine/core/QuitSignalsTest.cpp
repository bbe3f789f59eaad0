// SIGTERM and SIGINT end the game promptly wherever it is: in the frame loop by quitting at
// the end of the frame, anywhere else (a stuck start-up) by exiting at once.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/QuitSignals.h"

using namespace tricklet;

namespace {

constexpr int kQuitInLoop = 7;  // the child's status when its loop saw the quit

struct SignalCase {
    const char* name;
    int signal;
    bool inLoop;  // the child runs a frame loop that polls, else it is stuck outside one
    int status;   // how the child ends
};

// The child process: a loop of frames that would run for a minute, or a stuck start-up.
[[noreturn]] void child(bool inLoop, int readyFd) {
    QuitSignals::install();
    Application::resetQuit();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    if (inLoop) {
        const QuitSignals::Loop loop;
        (void)!write(readyFd, "r", 1);
        while (std::chrono::steady_clock::now() < until) {
            if (QuitSignals::poll() && Application::isQuitting()) _exit(kQuitInLoop);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));  // one "frame"
        }
    } else {
        (void)!write(readyFd, "r", 1);
        while (std::chrono::steady_clock::now() < until) {
        }
    }
    _exit(0);
}

class QuitSignalsTest : public ::testing::TestWithParam<SignalCase> {};

}  // namespace

TEST_P(QuitSignalsTest, EndsTheGamePromptly) {
    const SignalCase& c = GetParam();
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    if (pid == 0) child(c.inLoop, ready[1]);
    char byte;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    close(ready[1]);
    kill(pid, c.signal);
    int status = 0;
    // Well before the child's own minute is up.
    const auto start = std::chrono::steady_clock::now();
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(30)) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            FAIL() << "the signal was ignored";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), c.status);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, QuitSignalsTest,
    ::testing::Values(SignalCase{"TermInTheLoopQuitsAtTheFrameEnd", SIGTERM, true, kQuitInLoop},
                      SignalCase{"IntInTheLoopQuitsAtTheFrameEnd", SIGINT, true, kQuitInLoop},
                      SignalCase{"TermDuringAStuckStartUpExits", SIGTERM, false, 128 + SIGTERM},
                      SignalCase{"IntDuringAStuckStartUpExits", SIGINT, false, 128 + SIGINT}),
    [](const auto& info) { return std::string(info.param.name); });
