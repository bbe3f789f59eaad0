#pragma once
#include <SDL2/SDL_ttf.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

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
    // false with `error` naming the file that is missing or unreadable. Folders:
    // $TRICKLET_FONT_DIR, then InstallPaths' font folders (the installed game's prefix,
    // then the system's Noto folders).
    [[nodiscard]] bool open(std::string& error);
    // Replaces the folders searched (tests).
    void setSearchPath(std::vector<std::filesystem::path> dirs) { dirs_ = std::move(dirs); }

    // The face id for a content font name; an unknown name is logged once and drawn with
    // the default face.
    int faceFor(const std::string& fontName);
    // A face that has every character of `utf8`: `face` itself when it does, else the CJK
    // face matching the device language, else `face` (the text then shows boxes, logged once).
    int faceCovering(int face, const std::string& utf8);
    // The face opened at a pixel size (cached); null if it cannot be opened.
    TTF_Font* font(int face, int pixelSize);

    // Frees sizes not used for a while; called once a frame.
    void endFrame();

  private:
    struct Sized {
        TTF_Font* font = nullptr;
        long lastUsed = 0;
    };
    std::filesystem::path locate(const std::string& file) const;
    bool covers(int face, const std::string& utf8);
    TTF_Font* probe(int face);  // the face at a small size, opened on first use

    std::vector<std::filesystem::path> dirs_;
    std::vector<Face> faces_;
    std::vector<std::filesystem::path> paths_;
    std::vector<TTF_Font*> probes_;  // each face at a small size, for glyph coverage (or null)
    std::map<std::string, int> names_;
    std::map<std::pair<int, int>, Sized> sized_;
    std::set<std::string> warned_;
    long frame_ = 0;
};

}  // namespace tricklet
