#pragma once
#include <string>
#include <vector>

#include "engine/services/PackageQuery.h"

namespace tricklet {

// The installed applications a test says there are, and optionally a failure after them.
class FakePackageQuery final : public PackageQuery {
  public:
    std::vector<std::string> installed;
    std::string failure;
    Result installedPackages() const override { return {installed, failure}; }
};

}  // namespace tricklet
