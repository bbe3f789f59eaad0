/*
 * Lays the pictures of one group out as a labelled grid and saves it as a PNG. The names found in
 * the language folders are merged into one ordered column list, then the pictures are loaded, and
 * only then is the sheet allocated, because the first picture loaded decides the cell size and
 * with it the sheet's size. All pictures stay in memory until the sheet is drawn. A picture that
 * is absent leaves a grey cell, while one that cannot be read stops the sheet.
 */
#include "app/gallery/ContactSheet.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <set>

#include "backends/sdl/FontLibrary.h"

namespace fs = std::filesystem;

namespace tricklet::gallery {
namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Serves as the gap between cells and as the border at the right and bottom edges.
constexpr int kMargin = 16;
constexpr int kLabel = 30;     // the line under each picture
constexpr int kRowLabel = 56;  // the language at the left of each row
// The height of the band above the first row.
constexpr int kTitle = 48;

int roomNumber(const std::string& name) {
    return numberAfter("room", name);
}

// Draws `text` with its top-left corner at (x, y); nothing when no font is at hand.
void label(SDL_Surface* sheet, TTF_Font* font, const std::string& text, int x, int y,
           SDL_Color colour) {
    if (!font || text.empty()) return;
    Surface line(TTF_RenderUTF8_Blended(font, text.c_str(), colour));
    if (!line) return;
    SDL_Rect at{x, y, line->w, line->h};
    SDL_BlitSurface(line.get(), nullptr, sheet, &at);
}

}  // namespace

// The whole rest of the name has to be the number: "room12" gives 12, while "room" has no digits
// and "room12b" stops the parse early, so both give -1. from_chars would read "room-3" as -3,
// hence the test for n >= 0, and a number too big for an int comes back as an error.
int numberAfter(std::string_view prefix, std::string_view name) {
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return -1;
    const std::string_view digits = name.substr(prefix.size());
    int n = -1;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    return ec == std::errc() && end == digits.data() + digits.size() && n >= 0 ? n : -1;
}

// Comparing rooms by number puts room2 before room10, which plain text order would not.
std::vector<std::string> sheetColumns(std::vector<std::string> names) {
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const int ra = roomNumber(a), rb = roomNumber(b);
        if ((ra >= 0) != (rb >= 0)) return ra >= 0;  // rooms first
        if (ra >= 0) return ra < rb;
        return a < b;
    });
    // A name comes in once per language that has it. unique drops equal neighbours, so it relies
    // on the sort above.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

namespace {

// The pictures of a sheet, at half their size; the first one found sets the cell.
struct Cells {
    std::vector<std::vector<Surface>> rows;  // by language, then column; empty where missing
    int w = 0, h = 0;
    int pictures = 0;
};

// Reads every picture of the sheet; false (with `problem` set) when one does not read.
bool loadCells(const fs::path& groupDir, const std::vector<std::string>& languages,
               const std::vector<std::string>& columns, Cells& cells, std::string& problem) {
    // Both this and drawSheet address a cell as rows[row][col], so a missing picture still has to
    // push an empty entry to keep later columns in step.
    cells.rows.resize(languages.size());
    for (size_t row = 0; row < languages.size(); ++row) {
        for (const auto& name : columns) {
            const fs::path file = groupDir / languages[row] / (name + ".png");
            Surface picture;
            if (fs::exists(file)) {
                picture.reset(IMG_Load(file.c_str()));
                if (!picture) {
                    problem = "cannot read " + file.string() + ": " + IMG_GetError();
                    return false;
                }
                // A first picture of 540x960 makes cells of 270x480, and later pictures of another
                // size are stretched to fit. The minimum of 1 keeps w == 0 meaning that no size is
                // set yet, even after a picture one pixel wide.
                if (cells.w == 0) {
                    cells.w = std::max(1, picture->w / 2);
                    cells.h = std::max(1, picture->h / 2);
                }
                ++cells.pictures;
            }
            cells.rows[row].push_back(std::move(picture));
        }
    }
    return true;
}

// The title, each row's language, and each picture with its name below it (a grey cell
// for one that is missing). Labels are a help, not the point: a machine without the
// fonts still gets its sheet.
void drawSheet(SDL_Surface* sheet, const Cells& cells, const std::string& title,
               const std::vector<std::string>& languages, const std::vector<std::string>& columns) {
    const bool ttf = TTF_WasInit() || TTF_Init() == 0;
    {
        // The inner block ends before TTF_Quit, since SDL_ttf fonts must not be closed after it.
        // Without fonts both pointers stay null and label() draws nothing.
        FontLibrary fonts;
        const bool haveFonts = ttf && fonts.open().ok();
        TTF_Font* big = haveFonts ? fonts.font(fonts.faceFor("Bold"), 28) : nullptr;
        TTF_Font* small = haveFonts ? fonts.font(fonts.faceFor("default"), 18) : nullptr;
        const SDL_Color light{0xf2, 0xf2, 0xf2, 0xff}, dim{0xb8, 0xbb, 0xc4, 0xff};
        label(sheet, big, title, kMargin, 8, light);
        for (size_t row = 0; row < languages.size(); ++row) {
            // With cells 480 high a row takes 480 + 30 + 16 = 526 pixels, so the second one starts
            // at 48 + 526 = 574.
            const int y = kTitle + static_cast<int>(row) * (cells.h + kLabel + kMargin);
            // Drawn before the row's cells, so a language name too wide for its column ends up
            // beneath the first cell instead of across it.
            label(sheet, big, languages[row], kMargin, y + cells.h / 2 - 16, light);
            for (size_t col = 0; col < columns.size(); ++col) {
                SDL_Rect at{kRowLabel + static_cast<int>(col) * (cells.w + kMargin), y, cells.w,
                            cells.h};
                if (const auto& picture = cells.rows[row][col]) {
                    SDL_BlitScaled(picture.get(), nullptr, sheet, &at);
                } else {
                    SDL_FillRect(sheet, &at, SDL_MapRGB(sheet->format, 0x55, 0x58, 0x60));
                    label(sheet, small, "missing", at.x + 8, at.y + 8, dim);
                }
                label(sheet, small, columns[col], at.x, y + cells.h + 4, dim);
            }
        }
    }
    if (ttf) TTF_Quit();
}

}  // namespace

// `problem` is written on failure and not cleared on success, so the caller has to pass it in
// empty to tell the two apart.
SheetResult writeContactSheet(const fs::path& groupDir, const std::string& title,
                              const std::vector<std::string>& languages, std::string& problem) {
    SheetResult result;
    std::vector<std::string> names;
    std::error_code ec;
    // A language without a folder sets `ec` and yields no files, so its row shows up as missing
    // cells. An earlier sheet.png lies one level higher and is not picked up.
    for (const auto& lang : languages)
        for (const auto& file : fs::directory_iterator(groupDir / lang, ec))
            if (file.path().extension() == ".png") names.push_back(file.path().stem().string());
    const auto columns = sheetColumns(names);
    if (columns.empty()) {
        problem = "no pictures";
        return result;
    }
    Cells cells;
    const bool loaded = loadCells(groupDir, languages, columns, cells, problem);
    // Set before the check, so a failed load still reports the pictures read up to then; `columns`
    // stays 0 until the sheet is saved.
    result.pictures = cells.pictures;
    if (!loaded) return result;
    const int cols = static_cast<int>(columns.size());
    const int rows = static_cast<int>(languages.size());
    // Three columns of 270 give 56 + 3 * 286 + 16 = 930 pixels. These sums must match the
    // positions in drawSheet, or the last cells are cut off.
    const int width = kRowLabel + cols * (cells.w + kMargin) + kMargin;
    const int height = kTitle + rows * (cells.h + kLabel + kMargin) + kMargin;
    Surface sheet(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!sheet) {
        problem = std::string("cannot make a ") + std::to_string(width) + "x" +
                  std::to_string(height) + " picture: " + SDL_GetError();
        return result;
    }
    // A new surface starts out fully transparent; the fill gives it an opaque background.
    SDL_FillRect(sheet.get(), nullptr, SDL_MapRGB(sheet->format, 0x2b, 0x2d, 0x33));
    drawSheet(sheet.get(), cells, title, languages, columns);
    const fs::path out = groupDir / "sheet.png";
    if (IMG_SavePNG(sheet.get(), out.c_str()) != 0) {
        problem = "cannot write " + out.string() + ": " + IMG_GetError();
        return result;
    }
    result.columns = cols;
    return result;
}

}  // namespace tricklet::gallery
