#include "backends/sdl/FontLibrary.h"

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "backends/sdl/Utf8.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/InstallPaths.h"

namespace tricklet {
namespace fs = std::filesystem;

namespace {
enum FaceId { kLatin, kLatinBold, kJapanese, kJapaneseBold, kChinese, kChineseBold, kFaceCount };
constexpr long kKeepFrames = 600;  // ten seconds at 60 frames a second

// A TrueType or OpenType font, or a collection of them, by its first four bytes.
bool looksLikeFont(const fs::path& path) {
    char tag[4] = {};
    std::ifstream in(path, std::ios::binary);
    if (!in.read(tag, sizeof tag)) return false;
    static const char* const kTags[] = {"\x00\x01\x00\x00", "OTTO", "true", "ttcf"};
    for (const char* t : kTags)
        if (std::memcmp(tag, t, 4) == 0) return true;
    return false;
}
}  // namespace

FontLibrary::FontLibrary() {
    faces_ = {{"NotoSans-Regular.ttf", 0},    {"NotoSans-Bold.ttf", 0},
              {"NotoSansCJK-Regular.ttc", 0}, {"NotoSansCJK-Bold.ttc", 0},
              {"NotoSansCJK-Regular.ttc", 2}, {"NotoSansCJK-Bold.ttc", 2}};
    names_ = {{"default", kLatin},
              {"Latin", kLatin},
              {"NotoSans", kLatin},
              {"en", kLatin},
              {"Bold", kLatinBold},
              {"Latin-Bold", kLatinBold},
              {"NotoSans-Bold", kLatinBold},
              {"Japanese", kJapanese},
              {"ja", kJapanese},
              {"NotoSansJP", kJapanese},
              {"Japanese-Bold", kJapaneseBold},
              {"NotoSansJP-Bold", kJapaneseBold},
              {"Chinese", kChinese},
              {"zh", kChinese},
              {"NotoSansSC", kChinese},
              {"Chinese-Bold", kChineseBold},
              {"NotoSansSC-Bold", kChineseBold}};
    if (const char* env = std::getenv("TRICKLET_FONT_DIR"); env && *env) dirs_.emplace_back(env);
    // Beside the installed game, then the system's data folders (Debian's Noto packages).
    for (const auto& dir : InstallPaths::current().fontDirs) dirs_.push_back(dir);
}

FontLibrary::~FontLibrary() {
    for (auto& [key, s] : sized_) TTF_CloseFont(s.font);
    for (TTF_Font* f : probes_)
        if (f) TTF_CloseFont(f);
}

fs::path FontLibrary::locate(const std::string& file) const {
    std::error_code ec;
    for (const auto& d : dirs_)
        if (fs::is_regular_file(d / file, ec)) return d / file;
    return {};
}

bool FontLibrary::open(std::string& error) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("cannot start the font library: ") + TTF_GetError();
        return false;
    }
    for (TTF_Font* f : probes_)
        if (f) TTF_CloseFont(f);
    probes_.clear();
    paths_.clear();
    // Only found and checked here: a face is opened when a text first needs it (the CJK
    // collection alone takes longer to open than the rest of start-up).
    for (const Face& face : faces_) {
        const fs::path path = locate(face.file);
        if (path.empty()) {
            std::string where;
            for (const auto& d : dirs_) where += (where.empty() ? "" : ", ") + d.string();
            error = "font " + face.file + " is missing (looked in " + where +
                    "; it comes with fonts-noto-core / fonts-noto-cjk)";
            return false;
        }
        if (!looksLikeFont(path)) {
            error = "font " + path.string() + " cannot be read: not a TrueType or OpenType font";
            return false;
        }
        paths_.push_back(path);
        probes_.push_back(nullptr);
    }
    return true;
}

TTF_Font* FontLibrary::probe(int face) {
    if (face < 0 || face >= static_cast<int>(probes_.size())) return nullptr;
    if (!probes_[face]) {
        probes_[face] = TTF_OpenFontIndex(paths_[face].c_str(), 16, faces_[face].index);
        if (!probes_[face] && warned_.insert("open:" + paths_[face].string()).second)
            Debug::logErrorf("text: cannot open {} (face {}): {}", paths_[face].string(),
                             faces_[face].index, TTF_GetError());
    }
    return probes_[face];
}

int FontLibrary::faceFor(const std::string& name) {
    if (auto it = names_.find(name); it != names_.end()) return it->second;
    if (warned_.insert("font:" + name).second)
        Debug::logErrorf("text: no font is called \"{}\"; using the default", name);
    return kLatin;
}

bool FontLibrary::covers(int face, const std::string& utf8) {
    TTF_Font* font = probe(face);
    if (!font) return false;
    bool all = true;
    forEachCodePoint(utf8, [&](char32_t cp) {
        if (cp >= 0x20 && cp != 0x3000 && !TTF_GlyphIsProvided32(font, cp)) all = false;
    });
    return all;
}

int FontLibrary::faceCovering(int face, const std::string& utf8) {
    if (covers(face, utf8)) return face;
    const bool bold = face == kLatinBold || face == kJapaneseBold || face == kChineseBold;
    const SystemLanguage lang = Application::systemLanguage();
    const bool chinese = lang == SystemLanguage::Chinese ||
                         lang == SystemLanguage::ChineseSimplified ||
                         lang == SystemLanguage::ChineseTraditional;
    // A Latin text holding CJK characters takes the CJK face of the device's language.
    int cjk = chinese ? kChinese : kJapanese;
    if (face == kJapanese || face == kJapaneseBold) cjk = kJapanese;
    if (face == kChinese || face == kChineseBold) cjk = kChinese;
    if (bold) ++cjk;
    if (cjk != face && covers(cjk, utf8)) return cjk;
    if (warned_.insert("glyphs:" + utf8).second)
        Debug::logErrorf(
            "text: no font draws every character of \"{}\" (symbols are icon sprites, not "
            "characters)",
            utf8);
    return face;
}

TTF_Font* FontLibrary::font(int face, int pixelSize) {
    if (face < 0 || face >= static_cast<int>(paths_.size()) || pixelSize <= 0) return nullptr;
    auto& s = sized_[{face, pixelSize}];
    s.lastUsed = frame_;
    if (!s.font) {
        s.font = TTF_OpenFontIndex(paths_[face].c_str(), pixelSize, faces_[face].index);
        if (!s.font) {
            Debug::logErrorf("text: cannot open {} at {} px: {}", paths_[face].string(), pixelSize,
                             TTF_GetError());
            sized_.erase({face, pixelSize});
            return nullptr;
        }
        TTF_SetFontHinting(s.font, TTF_HINTING_LIGHT);
    }
    return s.font;
}

void FontLibrary::endFrame() {
    ++frame_;
    for (auto it = sized_.begin(); it != sized_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            TTF_CloseFont(it->second.font);
            it = sized_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace tricklet
