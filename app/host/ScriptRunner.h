#pragma once
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/host/PlayDriver.h"
#include "engine/core/Result.h"

namespace tricklet {

// Plays a script of player actions, one per line:
//
//   scene Demo              load a scene (a name, or a .json path below the content folder)
//   tap PATH                put a finger down on an object and lift it
//   press PATH / release    put the finger down and keep it there / lift it
//   drag PATH PATH          drag from one object to another
//   wait SECONDS            let the game run (on the virtual clock)
//   frames N                let N frames pass
//   expect-active PATH      fail unless the object is showing
//   expect-inactive PATH    fail unless it is missing or hidden
//   expect-text PATH TEXT   fail unless the object's Text shows TEXT
//   expect-log TEXT         fail unless a log line so far contains TEXT
//   expect-no-log TEXT      fail if one does
//   wait-until PATH active|inactive [SECONDS]
//                           let frames pass until the object shows (or hides); fail after
//                           SECONDS (default 10) of virtual time
//   expect-pref KEY VALUE   fail unless the store holds VALUE under KEY (expect-no-pref KEY)
//   expect-speed N          fail unless the game runs at N times normal speed
//   start-stage N           start stage N of the loaded scene's stage manager
//   objects [PATH]          print the paths of the active objects (below PATH), marking
//                           those a finger can land on
//   say TEXT                print TEXT
//
// Words are separated by spaces; "double quotes" keep spaces in a word. `#` starts a comment.
class ScriptRunner {
  public:
    struct Result {
        bool ok = true;
        int line = 0;
        std::string message;
    };

    ScriptRunner(PlayDriver& player, std::ostream& out) : player_(player), out_(out) {}
    Result run(const std::string& scriptText);
    Result runFile(const std::string& path);

    // The first word of the first line that has one ("" when none, or the file is unreadable).
    static std::string firstCommand(const std::string& path);
    // All the words of that line (none when there is none).
    static std::vector<std::string> firstLine(const std::string& path);
    // Splits a line into words (quotes keep spaces; `#` outside quotes ends the line); a
    // quote left open fails.
    static tricklet::Result<std::vector<std::string>> split(const std::string& line);
    // The argument of `wait` (seconds, 0 to 3600) or `frames` (whole frames, 0 to 216000,
    // an hour's worth); nothing for anything else, NaN and infinities included.
    static std::optional<double> parseDuration(const std::string& command, const std::string& word);

  private:
    Result step(const std::vector<std::string>& words, const std::string& rest);
    // The walkthrough verbs (ScriptRunner_stage.cpp); nothing when `words` is none of them.
    std::optional<Result> stageStep(const std::vector<std::string>& words);
    PlayDriver& player_;
    std::ostream& out_;
};

}  // namespace tricklet
