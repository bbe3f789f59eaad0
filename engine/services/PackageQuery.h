#pragma once
#include <memory>
#include <string>
#include <vector>

namespace tricklet {

// Which applications are installed on this device, by their application IDs (package
// names on a phone, desktop-file IDs on a desktop).
class PackageQuery {
  public:
    struct Result {
        std::vector<std::string> packageNames;  // what was collected, even after a failure
        std::string error;                      // empty when the whole query succeeded
    };

    virtual ~PackageQuery() = default;
    virtual Result installedPackages() const = 0;

    // The one in use; until a platform installs its own, no application is installed.
    static PackageQuery& current();
    static void install(std::unique_ptr<PackageQuery> query);
};

}  // namespace tricklet
