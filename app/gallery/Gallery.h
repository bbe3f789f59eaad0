#pragma once
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace tricklet {

class Engine;
class PlayDriver;

// `tricklet --gallery DIR`: a picture of every room of every stage and of the last frame of
// every ending, in each language, so that a stage can be looked over (and compared with the
// others) without playing it. Each picture is drawn by a run of this same program, several
// at once, so every ending starts from a fresh store as its walkthrough expects:
//
//   DIR/<group>/<lang>/room<K>.png   the stage's rooms, as a returning player sees them
//   DIR/<group>/<lang>/<ending>.png  the last frame of the ending that
//                                    tests/walkthroughs/<group>/<ending>.script plays
//   DIR/<group>/<lang>/<ending>-panel.png  the screen the script ends on (the result panel)
//   DIR/<group>/<lang>/<ending>-FAILED.png  where a walkthrough that failed stopped
//   DIR/<group>/sheet.png            all of them, one row per language
//   DIR/logs/                        what each run printed
//
// A group is a stage of the main scene ("stage7") or a folder of walkthroughs that start in
// a scene of their own ("locker").
namespace gallery {

struct Options {
    std::filesystem::path outDir;
    std::filesystem::path program;       // this program, run once per picture set
    std::filesystem::path walkthroughs;  // one folder of scripts per group
    // A Chinese device that names no script reads the missions and hints in English, so
    // the Simplified Chinese texts are seen on one that names it.
    std::vector<std::string> languages{"ja", "en", "zh-Hans"};
    std::vector<std::string> only;  // groups to draw; empty: all
    std::string windowSize = "540x960";
    int jobs = 1;
    // Passed on to every run when set.
    std::filesystem::path content, cacheDir;
};

// Draws the whole gallery; 0 when every picture was drawn, 1 when some run failed (the
// others are written all the same, and the failures are listed on `err`).
int run(const Options& options, std::ostream& out, std::ostream& err);

// The part one run does for the rooms: plays each built stage of the running stage manager
// in turn (only the first, for a scene of its own) and writes
// `<outDir>/<group>/<lang>/room<K>.png` through `shoot`. `group` is empty for the main
// scene (each stage is then "stage<N>"; `only`, when not empty, picks some). Returns how many
// pictures were written; -1 when a picture could not be written (the reason is on `err`).
using Shoot = std::function<bool(const std::filesystem::path& file)>;
int shootRooms(PlayDriver& player, const Shoot& shoot, const std::filesystem::path& outDir,
               const std::string& group, const std::string& lang,
               const std::vector<std::string>& only, std::ostream& err);

// Call before the first scene of a rooms run: the pictures show the rooms as a player who
// has seen the how-to-play card finds them, not under it.
void prepareRoomRun();

// How a run draws a chosen frame: `drawThisFrame` has the frame being made drawn into
// `file`; `drawNoMore` goes back to drawing nothing.
struct EndingShot {
    std::function<void(const std::filesystem::path&)> drawThisFrame;
    std::function<void()> drawNoMore;
};
// In an ending's run: the frame on which the stage's clear or game-over panel first shows
// is drawn into `file` without that panel: what the ending's animation ended on.
void watchEnding(Engine& engine, const std::filesystem::path& file, EndingShot shot);

}  // namespace gallery
}  // namespace tricklet
