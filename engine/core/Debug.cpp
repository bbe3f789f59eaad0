/*
 * Sends each log line to one replaceable callback, or to stderr when none is installed. The
 * callback is looked up on every write, so a swap takes effect with the next line. LogCapture
 * installs itself on construction and puts the earlier callback back on destruction, so nested
 * captures must end in reverse order.
 */
#include "engine/core/Debug.h"

#include <cstdio>

namespace tricklet {
namespace {
// Function-local so that it is built on first use: logging then works even from another file's
// static initialisers.
Debug::Sink& sink() {
    static Debug::Sink s;
    return s;
}
}  // namespace

void Debug::write(LogLevel level, std::string_view text) {
    LogLine line{level, std::string(text)};
    if (auto& s = sink()) {
        s(line);
        return;
    }
    std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "error: " : "",
                 static_cast<int>(text.size()), text.data());
}

void Debug::log(std::string_view text) {
    write(LogLevel::Info, text);
}
void Debug::logError(std::string_view text) {
    write(LogLevel::Error, text);
}

Debug::Sink Debug::setSink(Sink s) {
    Sink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

LogCapture::LogCapture(bool echo) : echo_(echo) {
    previous_ = Debug::setSink([this](const LogLine& line) {
        lines_.push_back(line);
        if (echo_) {
            if (previous_) {
                previous_(line);
            } else {
                std::fprintf(stderr, "%s%s\n", line.level == LogLevel::Error ? "error: " : "",
                             line.text.c_str());
            }
        }
    });
}

LogCapture::~LogCapture() {
    Debug::setSink(std::move(previous_));
}

bool LogCapture::contains(std::string_view text) const {
    return count(text) > 0;
}

int LogCapture::count(std::string_view text) const {
    int n = 0;
    for (const auto& l : lines_)
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace tricklet
