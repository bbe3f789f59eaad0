/*
 * Turns the font names content uses into face ids, and face ids into open SDL_ttf fonts at a
 * wanted size. `open` has to succeed first: it fills `paths_` and `open_` in step with `faces_`,
 * so a face id indexes all three. A text then goes through `faceFor`, `faceCovering` and `font`,
 * and `opened` fills a face's slot on first need. Failed faces and reported texts are remembered,
 * so an error is not repeated for each draw.
 */
#include "backends/sdl/FontLibrary.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>

#include "backends/sdl/Utf8.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/InstallPaths.h"

namespace tricklet {
namespace fs = std::filesystem;

namespace {
// These ids index `faces_`, so both keep the same order. Each bold face directly follows its
// regular one, because `faceCovering` adds one to get from one to the other.
enum FaceId { kLatin, kLatinBold, kJapanese, kJapaneseBold, kChinese, kChineseBold, kFaceCount };

// SDL_ttf opens and closes every face through one FreeType library, which allows that on
// one thread at a time.
std::mutex& faceLock() {
    static std::mutex lock;
    return lock;
}

// A TrueType or OpenType font, or a collection of them, by its first four bytes.
bool looksLikeFont(const fs::path& path) {
    char tag[4] = {};
    std::ifstream in(path, std::ios::binary);
    if (!in.read(tag, sizeof tag)) return false;
    // The first tag contains zero bytes, so tags are compared as four raw bytes, not as C strings.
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
    // Goes in first, so it wins over the other folders: `locate` takes the first match. An empty
    // value is skipped, as an empty path would search the working directory.
    if (const char* env = std::getenv("TRICKLET_FONT_DIR"); env && *env) dirs_.emplace_back(env);
    // Beside the installed game, then the system's data folders (Debian's Noto packages).
    for (const auto& dir : InstallPaths::current().fontDirs) dirs_.push_back(dir);
}

FontLibrary::~FontLibrary() {
    closeAll();
}

// Slots are reset, not removed, so face ids stay valid and a face that failed may be tried again.
// Font pointers handed out earlier are dead after this.
void FontLibrary::closeAll() {
    std::lock_guard lock(faceLock());
    for (Opened& o : open_)
        if (o.font) TTF_CloseFont(o.font);
    open_.assign(open_.size(), Opened{});
}

std::unique_ptr<FontLibrary> FontLibrary::spare() const {
    auto other = std::make_unique<FontLibrary>();
    other->dirs_ = dirs_;
    other->faces_ = faces_;
    other->paths_ = paths_;
    other->names_ = names_;
    // Sized by `paths_`, so `open` must have succeeded on this library. The error callback and the
    // set of warnings given are not carried over.
    other->open_.assign(paths_.size(), Opened{});
    return other;
}

void FontLibrary::error(const std::string& line) {
    if (onError)
        onError(line);
    else
        Debug::logError(line);
}

fs::path FontLibrary::locate(const std::string& file) const {
    std::error_code ec;
    // With an error code, a folder that cannot be read counts as not holding the file instead of
    // throwing.
    for (const auto& d : dirs_)
        if (fs::is_regular_file(d / file, ec)) return d / file;
    return {};
}

Status FontLibrary::open() {
    if (!TTF_WasInit() && TTF_Init() != 0)
        return fail(std::string("cannot start the font library: ") + TTF_GetError());
    // Before the clear below, which would drop the font pointers without closing them.
    closeAll();
    open_.clear();
    paths_.clear();
    // Only found and checked here: a face is opened when a text first needs it (the CJK
    // collection alone takes longer to open than the rest of start-up).
    for (const Face& face : faces_) {
        const fs::path path = locate(face.file);
        if (path.empty()) {
            std::string where;
            for (const auto& d : dirs_) where += (where.empty() ? "" : ", ") + d.string();
            return fail("font " + face.file + " is missing (looked in " + where +
                        "; it comes with fonts-noto-core / fonts-noto-cjk)");
        }
        if (!looksLikeFont(path))
            return fail("font " + path.string() +
                        " cannot be read: not a TrueType or OpenType font");
        paths_.push_back(path);
        open_.emplace_back();
    }
    return {};
}

// `pixelSize` counts only when this call opens the face; one already open comes back at whatever
// size it last had.
TTF_Font* FontLibrary::opened(int face, int pixelSize) {
    if (face < 0 || face >= static_cast<int>(open_.size())) return nullptr;
    Opened& o = open_[face];
    if (!o.font && !o.failed) {
        {
            std::lock_guard lock(faceLock());
            o.font = TTF_OpenFontIndex(paths_[face].c_str(), pixelSize, faces_[face].index);
        }
        if (!o.font) {
            o.failed = true;
            error(fmt::format("text: cannot open {} (face {}): {}", paths_[face].string(),
                              faces_[face].index, TTF_GetError()));
            return nullptr;
        }
        o.pixelSize = pixelSize;
        TTF_SetFontHinting(o.font, TTF_HINTING_LIGHT);
    }
    return o.font;
}

int FontLibrary::faceFor(const std::string& name) {
    if (auto it = names_.find(name); it != names_.end()) return it->second;
    // The insert succeeds only the first time, and the prefix keeps font names apart from the
    // texts `faceCovering` records in the same set.
    if (warned_.insert("font:" + name).second)
        error(fmt::format("text: no font is called \"{}\"; using the default", name));
    return kLatin;
}

bool FontLibrary::covers(int face, const std::string& utf8) {
    // Which glyphs a face has does not depend on its size.
    TTF_Font* font = opened(face, 16);
    if (!font) return false;
    bool all = true;
    forEachCodePoint(utf8, [&](char32_t cp) {
        // Control characters and the ideographic space draw nothing, so a face may lack them.
        if (cp >= 0x20 && cp != 0x3000 && !TTF_GlyphIsProvided32(font, cp)) all = false;
    });
    return all;
}

int FontLibrary::faceCovering(int face, const std::string& utf8) {
    return faceCovering(face, utf8, Application::systemLanguage());
}

// A face that cannot be opened covers nothing, so its texts fall back too. For example, kLatinBold
// with Chinese characters on a Chinese device picks kChinese (4), then adds one for kChineseBold
// (5).
int FontLibrary::faceCovering(int face, const std::string& utf8, SystemLanguage lang) {
    if (covers(face, utf8)) return face;
    const bool bold = face == kLatinBold || face == kJapaneseBold || face == kChineseBold;
    const bool chinese = lang == SystemLanguage::Chinese ||
                         lang == SystemLanguage::ChineseSimplified ||
                         lang == SystemLanguage::ChineseTraditional;
    // A Latin text holding CJK characters takes the CJK face of the device's language.
    int cjk = chinese ? kChinese : kJapanese;
    // A face that is already CJK keeps its own writing tradition, whatever the device language.
    if (face == kJapanese || face == kJapaneseBold) cjk = kJapanese;
    if (face == kChinese || face == kChineseBold) cjk = kChinese;
    if (bold) ++cjk;
    if (cjk != face && covers(cjk, utf8)) return cjk;
    if (warned_.insert("glyphs:" + utf8).second)
        error(fmt::format(
            "text: no font draws every character of \"{}\" (symbols are icon sprites, not "
            "characters)",
            utf8));
    return face;
}

TTF_Font* FontLibrary::font(int face, int pixelSize) {
    if (pixelSize <= 0) return nullptr;
    TTF_Font* f = opened(face, pixelSize);
    if (!f) return nullptr;
    Opened& o = open_[face];
    // A face first opened by `covers` is at 16, so asking for 40 resizes it once and later calls
    // at 40 skip this. A failed resize leaves the recorded size alone, so the next call tries
    // again.
    if (o.pixelSize != pixelSize) {
        if (TTF_SetFontSize(f, pixelSize) != 0) {
            error(fmt::format("text: cannot set {} to {} px: {}", paths_[face].string(), pixelSize,
                              TTF_GetError()));
            return nullptr;
        }
        o.pixelSize = pixelSize;
    }
    return f;
}

}  // namespace tricklet
