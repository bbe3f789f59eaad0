#pragma once
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tricklet {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The developer log. Lines go to stderr unless a sink is installed; players never see them.
class Debug {
  public:
    using Sink = std::function<void(const LogLine&)>;

    static void log(std::string_view text);
    static void logError(std::string_view text);
    template <class... A>
    static void logf(fmt::format_string<A...> f, A&&... args) {
        log(fmt::format(f, std::forward<A>(args)...));
    }
    template <class... A>
    static void logErrorf(fmt::format_string<A...> f, A&&... args) {
        logError(fmt::format(f, std::forward<A>(args)...));
    }

    // Replaces the sink (an empty function restores stderr); returns the previous one.
    static Sink setSink(Sink sink);
    static void write(LogLevel level, std::string_view text);
};

// Collects every log line while it lives, for tests and the script runner; it also
// passes them on to the sink it replaced when `echo` is set.
class LogCapture {
  public:
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    int count(std::string_view text) const;
    void clear() { lines_.clear(); }

  private:
    std::vector<LogLine> lines_;
    Debug::Sink previous_;
    bool echo_;
};

}  // namespace tricklet
