#include "game/promo/PromoList.h"

#include <cmath>
#include <limits>

#include "engine/data/JsonDocument.h"

namespace tricklet {

std::optional<nlohmann::json> PromoList::parse(std::string_view text, std::string& error) {
    return JsonDocument::parse(text, error, kMaxDepth);
}

bool PromoList::readHeader(const nlohmann::json& doc, int& listNum, std::string& error) {
    if (!doc.is_object()) {
        error = "the list is not a JSON object";
        return false;
    }
    auto n = doc.find("listNum");
    if (n == doc.end() || !n->is_number()) {
        error = "\"listNum\" is missing or not a number";
        return false;
    }
    const double value = std::nearbyint(n->get<double>());
    if (!(value >= std::numeric_limits<int32_t>::min() &&
          value <= std::numeric_limits<int32_t>::max())) {
        error = "\"listNum\" does not fit a 32-bit integer";
        return false;
    }
    auto list = doc.find("quibbloList");
    if (list == doc.end() || !list->is_array()) {
        error = "\"quibbloList\" is missing or not an array";
        return false;
    }
    listNum = static_cast<int>(value);
    return true;
}

bool PromoList::readEntries(const nlohmann::json& doc, int listNum, std::vector<AppInfo>& out,
                            std::string& error) {
    const nlohmann::json& list = doc.at("quibbloList");
    for (int i = 0; i < listNum; ++i) {
        if (static_cast<size_t>(i) >= list.size()) {
            error = "\"listNum\" is " + std::to_string(listNum) + " but the list has only " +
                    std::to_string(list.size()) + " entries";
            return false;
        }
        const nlohmann::json& entry = list[static_cast<size_t>(i)];
        if (!entry.is_object()) {
            error = "entry " + std::to_string(i) + " is not an object";
            return false;
        }
        std::string fields[5];
        const char* keys[5] = {"bundleId", "urlScheme", "iosUrl", "androidUrl", "imgUrl"};
        for (int k = 0; k < 5; ++k) {
            auto v = entry.find(keys[k]);
            if (v == entry.end() || v->is_null()) continue;
            if (!v->is_string()) {
                error = "\"" + std::string(keys[k]) + "\" of entry " + std::to_string(i) +
                        " is not a string";
                return false;
            }
            fields[k] = v->get<std::string>();
        }
        out.emplace_back(i, fields[0], fields[1], fields[2], fields[3], fields[4]);
    }
    return true;
}

}  // namespace tricklet
