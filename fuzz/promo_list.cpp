// The cross-promotion list, read step by step as the title's promotion reads it.
#include <string>
#include <vector>

#include "fuzz/support/Harness.h"
#include "game/promo/PromoList.h"

using namespace tricklet;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto doc = PromoList::parse(fuzz::text(data, size), error);
    int listNum = 0;
    if (!doc || !PromoList::readHeader(*doc, listNum, error)) return 0;
    std::vector<AppInfo> apps;
    PromoList::readEntries(*doc, listNum, apps, error);
    return 0;
}
