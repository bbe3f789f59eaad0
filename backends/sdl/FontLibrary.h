#pragma once
#include <SDL2/SDL_ttf.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Result.h"

namespace tricklet {

// The faces texts are drawn with, by the font names content uses. The Noto Sans CJK
// collection holds one face per writing tradition: its Japanese face (index 0) and its
// Simplified Chinese face (index 2) draw the same characters differently, so a text says
// which it wants ("Japanese", "Chinese"); English uses Noto Sans ("default", "Latin").
//   default, Latin, NotoSans           Noto Sans Regular
//   Bold, Latin-Bold, NotoSans-Bold    Noto Sans Bold
//   Japanese, ja, NotoSansJP           Noto Sans CJK JP (index 0 of the collection)
//   Japanese-Bold, NotoSansJP-Bold
//   Chinese, zh, NotoSansSC            Noto Sans CJK SC (index 2)
//   Chinese-Bold, NotoSansSC-Bold
// Each face is opened once, when a text first needs it, and set to the pixel size each
// text asks for: opening the CJK collection again for every size cost more than drawing
// the text, and a face's tables take memory for each time it is open.
// A library is used by one thread at a time; libraries on several threads may draw at
// once (opening and closing faces, which SDL_ttf does through one FreeType instance, are
// serialised here).
class FontLibrary {
  public:
    struct Face {
        std::string file;  // a file name, found in the font folders
        int index = 0;     // the face within a collection
    };

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Finds every face's file and checks it is a font (each is opened when first used);
    // fails naming the file that is missing or unreadable. Folders:
    // $TRICKLET_FONT_DIR, then InstallPaths' font folders (the installed game's prefix,
    // then the system's Noto folders).
    Status open();
    // Replaces the folders searched (tests).
    void setSearchPath(std::vector<std::filesystem::path> dirs) { dirs_ = std::move(dirs); }
    // A library of the same faces, found by `open`, with nothing opened yet: for another
    // thread.
    std::unique_ptr<FontLibrary> spare() const;
    // Where error lines go (Debug's log when unset): a library on another thread collects
    // them for the main thread to log.
    std::function<void(const std::string&)> onError;

    // The face id for a content font name; an unknown name is logged once and drawn with
    // the default face.
    int faceFor(const std::string& fontName);
    // A face that has every character of `utf8`: `face` itself when it does, else the CJK
    // face matching the device language, else `face` (the text then shows boxes, logged once).
    int faceCovering(int face, const std::string& utf8);
    // The same for a given device language (for a library on another thread).
    int faceCovering(int face, const std::string& utf8, SystemLanguage language);
    // The face at a pixel size; null if it cannot be opened. It keeps that size until the
    // next call for the same face.
    TTF_Font* font(int face, int pixelSize);

  private:
    struct Opened {
        TTF_Font* font = nullptr;
        int pixelSize = 0;
        bool failed = false;  // logged once, not tried again
    };
    std::filesystem::path locate(const std::string& file) const;
    bool covers(int face, const std::string& utf8);
    TTF_Font* opened(int face, int pixelSize);  // the face at some size, opened on first use
    void closeAll();
    void error(const std::string& line);

    std::vector<std::filesystem::path> dirs_;
    std::vector<Face> faces_;
    std::vector<std::filesystem::path> paths_;
    std::vector<Opened> open_;  // by face
    std::map<std::string, int> names_;
    std::set<std::string> warned_;
};

}  // namespace tricklet
