/*
 * Turns the downloaded text into AppInfo records in three steps that must run in order: parse
 * builds the document under a depth limit, readHeader checks its outer shape and returns the
 * count, and readEntries appends that many records. readEntries looks up the list without checking
 * it, so it relies on readHeader having succeeded.
 */
#include "game/promo/PromoList.h"

#include <cmath>
#include <limits>

#include "engine/data/JsonDocument.h"

namespace tricklet {

Result<nlohmann::json> PromoList::parse(std::string_view text) {
    return JsonDocument::parse(text, kMaxDepth);
}

Result<int> PromoList::readHeader(const nlohmann::json& doc) {
    if (!doc.is_object()) return fail(std::string("the list is not a JSON object"));
    auto n = doc.find("listNum");
    if (n == doc.end() || !n->is_number())
        return fail(std::string("\"listNum\" is missing or not a number"));
    const double value = std::nearbyint(n->get<double>());
    // Written as a negated in-range test so that NaN, which fails both comparisons, is refused
    // too. It must precede the cast, since converting an out-of-range double to int is undefined.
    if (!(value >= std::numeric_limits<int32_t>::min() &&
          value <= std::numeric_limits<int32_t>::max()))
        return fail(std::string("\"listNum\" does not fit a 32-bit integer"));
    auto list = doc.find("quibbloList");
    if (list == doc.end() || !list->is_array())
        return fail(std::string("\"quibbloList\" is missing or not an array"));
    return static_cast<int>(value);
}

Status PromoList::readEntries(const nlohmann::json& doc, int listNum, std::vector<AppInfo>& into) {
    const nlohmann::json& list = doc.at("quibbloList");
    // A count of 0 or less reads nothing and succeeds. With listNum 3 and two entries, both are
    // appended before i = 2 fails.
    for (int i = 0; i < listNum; ++i) {
        if (static_cast<size_t>(i) >= list.size())
            return fail("\"listNum\" is " + std::to_string(listNum) + " but the list has only " +
                        std::to_string(list.size()) + " entries");
        const nlohmann::json& entry = list[static_cast<size_t>(i)];
        if (!entry.is_object()) return fail("entry " + std::to_string(i) + " is not an object");
        // The keys stand in the order of the AppInfo constructor's arguments; change both
        // together.
        std::string fields[5];
        const char* keys[5] = {"bundleId", "urlScheme", "iosUrl", "androidUrl", "imgUrl"};
        for (int k = 0; k < 5; ++k) {
            auto v = entry.find(keys[k]);
            if (v == entry.end() || v->is_null()) continue;
            if (!v->is_string())
                return fail("\"" + std::string(keys[k]) + "\" of entry " + std::to_string(i) +
                            " is not a string");
            fields[k] = v->get<std::string>();
        }
        into.emplace_back(i, fields[0], fields[1], fields[2], fields[3], fields[4]);
    }
    return {};
}

}  // namespace tricklet
