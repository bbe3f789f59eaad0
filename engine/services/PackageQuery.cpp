/*
 * Holds the current Runtime's package query, starting with one whose empty result, without an
 * error text, reads as a query that succeeded and found nothing.
 */
#include "engine/services/PackageQuery.h"

#include "engine/core/Runtime.h"

namespace tricklet {

namespace {

class NoPackages final : public PackageQuery {
  public:
    Result installedPackages() const override { return {}; }
};

struct PackageQuerySlot {
    std::unique_ptr<PackageQuery> service = std::make_unique<NoPackages>();
};
std::unique_ptr<PackageQuery>& slot() {
    return Runtime::current().state<PackageQuerySlot>().service;
}

}  // namespace

PackageQuery& PackageQuery::current() {
    return *slot();
}

void PackageQuery::install(std::unique_ptr<PackageQuery> query) {
    // Null brings the empty query back, so current() can still dereference the slot.
    slot() = query ? std::move(query) : std::make_unique<NoPackages>();
}

}  // namespace tricklet
