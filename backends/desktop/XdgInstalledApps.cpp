/*
 * Lists installed applications by walking the `applications` folder of each data directory and
 * turning every .desktop file into an ID. The order of the directories matters: the first file
 * with an ID settles it, so a hidden entry in the user's own folder masks a system-wide one.
 * standardDataDirs() supplies that order from the environment, and hidden() reads just enough of a
 * file to tell whether its entry counts.
 */
#include "backends/desktop/XdgInstalledApps.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <system_error>

namespace tricklet {

namespace fs = std::filesystem;

namespace {

// Splits at ':' and drops empty pieces, so "a::b" gives a and b, and null gives an empty list.
std::vector<fs::path> splitPaths(const char* list) {
    std::vector<fs::path> out;
    std::string s = list ? list : "";
    size_t at = 0;
    while (at <= s.size()) {
        const size_t end = std::min(s.find(':', at), s.size());
        if (end > at) out.emplace_back(s.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

// "Hidden=true" in the [Desktop Entry] group: the user removed the application.
bool hidden(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    bool inEntry = false;
    // Reads at most 400 lines, which bounds the work on a huge file; the first Hidden key in the
    // group decides.
    for (int n = 0; n < 400 && std::getline(in, line); ++n) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.starts_with('[')) {
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        if (!inEntry || !line.starts_with("Hidden")) continue;
        size_t i = 6;
        while (i < line.size() && line[i] == ' ') ++i;
        if (i == line.size() || line[i] != '=') continue;  // another key, such as HiddenX
        std::string value = line.substr(i + 1);
        // "Hidden = true" leaves " true" here, trimmed to "true". For a blank value the first
        // erase empties the string, and npos + 1 wraps to 0, which is a valid position in the
        // second.
        value.erase(0, value.find_first_not_of(' '));
        value.erase(value.find_last_not_of(' ') + 1);
        return value == "true";
    }
    return false;
}

}  // namespace

std::vector<fs::path> XdgInstalledApps::standardDataDirs() {
    std::vector<fs::path> dirs;
    const char* home = std::getenv("HOME");
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        dirs.emplace_back(data);
    else if (home && *home)
        dirs.push_back(fs::path(home) / ".local" / "share");
    const char* system = std::getenv("XDG_DATA_DIRS");
    for (auto& d : splitPaths(system && *system ? system : "/usr/local/share:/usr/share"))
        dirs.push_back(d);
    // Flatpak adds these to XDG_DATA_DIRS in a desktop session, not always elsewhere.
    if (home && *home) dirs.push_back(fs::path(home) / ".local/share/flatpak/exports/share");
    dirs.emplace_back("/var/lib/flatpak/exports/share");
    return dirs;
}

XdgInstalledApps::XdgInstalledApps(std::vector<fs::path> dataDirs)
    : dataDirs_(std::move(dataDirs)) {}

PackageQuery::Result XdgInstalledApps::installedPackages() const {
    Result result;
    std::set<std::string> seen;
    for (const fs::path& data : dataDirs_) {
        const fs::path apps = data / "applications";
        std::error_code ec;
        if (!fs::is_directory(apps, ec)) continue;
        // The desktop-file ID: the path below `applications`, '/' turned into '-'.
        auto it = fs::recursive_directory_iterator(
            apps, fs::directory_options::skip_permission_denied, ec);
        // `continue` still runs increment(ec), which sets ec afresh, so trouble with one file does
        // not end the walk; only a failed step does.
        for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            const fs::path& file = it->path();
            if (file.extension() != ".desktop" || !it->is_regular_file(ec)) continue;
            // For example, "org/example/App.desktop" becomes "org-example-App".
            std::string id = fs::relative(file, apps, ec).replace_extension().generic_string();
            if (ec || id.empty()) continue;
            std::replace(id.begin(), id.end(), '/', '-');
            // The first directory that has an ID decides for it, hidden or not.
            if (!seen.insert(id).second) continue;
            if (!hidden(file)) result.packageNames.push_back(id);
        }
        // Only the first failure is kept, and the names found so far are still returned with it. A
        // missing folder was skipped above and is no error.
        if (ec && result.error.empty())
            result.error = "cannot read " + apps.string() + ": " + ec.message();
    }
    return result;
}

}  // namespace tricklet
