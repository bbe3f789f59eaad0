#include "engine/services/PackageQuery.h"

namespace tricklet {

namespace {

class NoPackages final : public PackageQuery {
  public:
    Result installedPackages() const override { return {}; }
};

std::unique_ptr<PackageQuery>& slot() {
    static std::unique_ptr<PackageQuery> s = std::make_unique<NoPackages>();
    return s;
}

}  // namespace

PackageQuery& PackageQuery::current() {
    return *slot();
}

void PackageQuery::install(std::unique_ptr<PackageQuery> query) {
    slot() = query ? std::move(query) : std::make_unique<NoPackages>();
}

}  // namespace tricklet
