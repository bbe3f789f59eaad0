#pragma once
#include <filesystem>
#include <vector>

#include "engine/services/PackageQuery.h"

namespace tricklet {

// The desktop's installed applications: the desktop-file IDs below the `applications`
// folder of every XDG data directory ($XDG_DATA_HOME, then $XDG_DATA_DIRS) and of
// Flatpak's exports, so a Flatpak app counts by its application ID. An entry marked
// Hidden has been uninstalled for this user and does not count.
class XdgInstalledApps final : public PackageQuery {
  public:
    // The data directories in the order the desktop reads them.
    static std::vector<std::filesystem::path> standardDataDirs();

    explicit XdgInstalledApps(std::vector<std::filesystem::path> dataDirs = standardDataDirs());
    Result installedPackages() const override;

  private:
    std::vector<std::filesystem::path> dataDirs_;
};

}  // namespace tricklet
