/*
 * Plays a script one line at a time against a PlayDriver. Each line is split into words, and
 * `step` offers them to one group of commands after another: input, expectations, `say`, then the
 * stage verbs. A group answers with an empty optional when the command is not its own, and with a
 * result, good or bad, when it is. The first failing line ends the run, and its number goes into
 * the result.
 */
#include "app/host/ScriptRunner.h"

#include <fstream>
#include <ostream>
#include <sstream>

#include "engine/core/ParseNumber.h"
#include "engine/ui/Graphics.h"

namespace tricklet {

std::optional<double> ScriptRunner::parseDuration(const std::string& command,
                                                  const std::string& word) {
    const std::optional<double> number = parseDouble(word);
    // `!(v >= 0)` also turns away NaN, which the clock must never see.
    if (!number || !(*number >= 0)) return std::nullopt;
    const double v = *number;
    // `wait 2.5` passes, while `frames 2.5` is refused because the cast gives 2, which differs
    // from 2.5. The upper bound is tested before the cast, so a huge or infinite value never
    // reaches it.
    if (command == "frames") {
        // An hour of frames at 60 a second, whole frames only.
        if (v > 216000 || v != static_cast<double>(static_cast<long>(v))) return std::nullopt;
    } else if (v > 3600) {
        return std::nullopt;
    }
    return v;
}

// Quotes may open and close inside a word: `a"b c"d` is the one word `ab cd`. There is no escape,
// so a word cannot contain a quote character.
tricklet::Result<std::vector<std::string>> ScriptRunner::split(const std::string& line) {
    std::vector<std::string> words;
    std::string cur;
    bool inQuotes = false, have = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inQuotes) {
            if (c == '"')
                inQuotes = false;
            else
                cur += c;
        } else if (c == '"') {
            // `have` is set by the opening quote and not only by a character, so `""` counts as an
            // empty word instead of vanishing.
            inQuotes = have = true;
        } else if (c == '#') {
            // A `#` ends the line even in the middle of a word: `a#b` gives `a`, which is pushed
            // after the loop.
            break;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (have) words.push_back(std::move(cur));
            // A moved-from string has no guaranteed contents, so it is cleared before the next
            // word is gathered.
            cur.clear();
            have = false;
        } else {
            cur += c;
            have = true;
        }
    }
    if (inQuotes) return fail(std::string("a quote is not closed"));
    if (have) words.push_back(std::move(cur));
    return words;
}

std::vector<std::string> ScriptRunner::firstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // A line the script cannot play names no start either.
        auto words = split(line);
        if (!words) return {};
        // Blank and comment-only lines split into no words, so the search goes on past them.
        if (!words.value().empty()) return std::move(words).value();
    }
    return {};
}

std::string ScriptRunner::firstCommand(const std::string& path) {
    const auto words = firstLine(path);
    return words.empty() ? "" : words[0];
}

ScriptRunner::Result ScriptRunner::runFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) return {false, 0, "cannot read the script " + path};
    std::stringstream buf;
    buf << in.rdbuf();
    return run(buf.str());
}

ScriptRunner::Result ScriptRunner::run(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counts skipped lines too, so the number matches the line in the script file.
        ++number;
        const auto words = split(line);
        if (!words) return {false, number, words.error()};
        if (words.value().empty()) continue;
        // The free text after the command and its first word, for messages and texts.
        auto result = step(words.value(), line);
        if (!result.ok) {
            // The steps do not know their line and leave it at 0; it is filled in here.
            result.line = number;
            out_ << "line " << number << ": " << line << "\n  failed: " << result.message << "\n";
            return result;
        }
        out_ << "line " << number << ": " << line
             << (result.message.empty() ? "" : "  -> " + result.message) << "\n";
    }
    return {};
}

namespace {

using Result = ScriptRunner::Result;
using Words = std::vector<std::string>;

Result usage(const char* form) {
    return Result{false, 0, std::string("usage: ") + form};
}

// The words from `from` on, as one text.
std::string joined(const Words& w, size_t from) {
    std::string s;
    // Words are rejoined with single spaces. Unquoted `a   b` becomes `a b`; quoting the text
    // keeps its spacing.
    for (size_t i = from; i < w.size(); ++i) s += (i > from ? " " : "") + w[i];
    return s;
}

// What a player does: scene, tap, press, release, drag, wait, frames; nothing for
// another command.
std::optional<Result> inputStep(PlayDriver& player, const Words& w) {
    const std::string& cmd = w[0];
    if (cmd == "scene") {
        if (w.size() != 2) return usage("scene NAME");
        player.loadScene(w[1]);
        // The new scene gets a frame before the next script line acts on it, as RuntimeHost::start
        // does for the first scene.
        player.frames(1);
        return Result{};
    }
    if (cmd == "tap" || cmd == "press") {
        if (w.size() != 2) return usage("tap PATH");
        // A press outlasts its line: the finger stays down until a `release`, or until the next
        // tap, press or drag lifts it first.
        const bool ok = cmd == "tap" ? player.tap(w[1]) : player.press(w[1]);
        return ok ? Result{} : Result{false, 0, player.lastError()};
    }
    if (cmd == "release") {
        // Passes even when no finger is down, since the driver then does nothing.
        player.release();
        return Result{};
    }
    if (cmd == "drag") {
        if (w.size() != 3) return usage("drag FROM TO");
        return player.drag(w[1], w[2]) ? Result{} : Result{false, 0, player.lastError()};
    }
    if (cmd == "wait" || cmd == "frames") {
        const std::optional<double> v =
            w.size() == 2 ? ScriptRunner::parseDuration(cmd, w[1]) : std::nullopt;
        if (!v) return usage(cmd == "wait" ? "wait SECONDS (0 to 3600)" : "frames N (0 to 216000)");
        if (cmd == "wait")
            player.advance(static_cast<float>(*v));
        else
            player.frames(static_cast<int>(*v));
        return Result{};
    }
    return std::nullopt;
}

// What the screen and the log show: expect-active, expect-inactive, expect-text,
// expect-log, expect-no-log; nothing for another command.
std::optional<Result> expectStep(PlayDriver& player, const Words& w) {
    const std::string& cmd = w[0];
    if (cmd == "expect-active" || cmd == "expect-inactive") {
        if (w.size() != 2) return usage("expect-active PATH");
        const bool active = player.isActive(w[1]);
        // One comparison serves both commands. For `expect-inactive` the right side is false, so a
        // hidden or missing object passes and the only possible failure is "showing".
        if (active == (cmd == "expect-active")) return Result{};
        return Result{false, 0,
                      "\"" + w[1] + "\" is " +
                          (active              ? "showing"
                           : player.find(w[1]) ? "hidden"
                                               : "missing")};
    }
    if (cmd == "expect-text") {
        if (w.size() < 3) return usage("expect-text PATH TEXT");
        GameObject* o = player.find(w[1]);
        Text* t = o ? o->getComponent<Text>() : nullptr;
        if (!t) return Result{false, 0, "\"" + w[1] + "\" has no text"};
        if (t->text == joined(w, 2)) return Result{};
        return Result{false, 0, "it shows \"" + t->text + "\""};
    }
    if (cmd == "expect-log" || cmd == "expect-no-log") {
        if (w.size() < 2) return usage("expect-log TEXT");
        const std::string want = joined(w, 1);
        // Looks once at the log so far and does not wait, so a script must let enough time pass
        // before this line.
        const bool found = player.logContains(want);
        if (found == (cmd == "expect-log")) return Result{};
        return Result{false, 0, found ? "the log has it" : "no log line contains \"" + want + "\""};
    }
    return std::nullopt;
}

}  // namespace

ScriptRunner::Result ScriptRunner::step(const std::vector<std::string>& w, const std::string&) {
    // The first group that answers settles the line, even with a failure. `w` must hold at least
    // one word, because the groups read `w[0]` unchecked; `run` skips empty lines for that reason.
    if (auto result = inputStep(player_, w)) return *result;
    if (auto result = expectStep(player_, w)) return *result;
    if (w[0] == "say") {
        out_ << joined(w, 1) << "\n";
        return {};
    }
    if (auto result = stageStep(w)) return *result;
    return {false, 0, "unknown command \"" + w[0] + "\""};
}

}  // namespace tricklet
