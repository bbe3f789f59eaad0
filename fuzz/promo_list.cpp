// The cross-promotion list, read step by step as the title's promotion reads it.
#include <string>
#include <vector>

#include "fuzz/support/Harness.h"
#include "game/promo/PromoList.h"

using namespace tricklet;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto doc = PromoList::parse(fuzz::text(data, size));
    if (!doc) return 0;
    const auto listNum = PromoList::readHeader(doc.value());
    if (!listNum) return 0;
    std::vector<AppInfo> apps;
    (void)PromoList::readEntries(doc.value(), listNum.value(), apps);
    return 0;
}
