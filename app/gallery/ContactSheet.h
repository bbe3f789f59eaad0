#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tricklet::gallery {

struct SheetResult {
    int pictures = 0;  // how many pictures the sheet shows
    int columns = 0;
};

// Writes `<groupDir>/sheet.png`: one row per language (the folders `<groupDir>/<lang>/`),
// one column per picture name found in any of them, rooms first in their order, then the
// endings by name; a picture missing in one language is a grey cell. `problem` says why
// nothing was written (no pictures, an unreadable one, the file cannot be saved).
SheetResult writeContactSheet(const std::filesystem::path& groupDir, const std::string& title,
                              const std::vector<std::string>& languages, std::string& problem);

// N for a name that is `prefix` followed by the digits of N ("room12" after "room"), else -1.
int numberAfter(std::string_view prefix, std::string_view name);

// The order of the columns: room0, room1, ..., room10, then the other names sorted.
std::vector<std::string> sheetColumns(std::vector<std::string> names);

}  // namespace tricklet::gallery
