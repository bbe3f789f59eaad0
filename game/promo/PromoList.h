#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/promo/AppInfo.h"

namespace tricklet {

// Reading the cross-promotion list document, step by step as the promotion sequence
// logs them:
//
//   {"listNum": 2, "quibbloList": [{"bundleId": "...", "urlScheme": "...", "iosUrl": "...",
//                                   "androidUrl": "...", "imgUrl": "..."}, ...]}
//
// Each step answers nothing (and says why in `error`) where the document is not what it
// should be; the entries read before a bad one stay read.
struct PromoList {
    // The list is a few entries; anything deeper or bigger than this is not ours.
    static constexpr int kMaxDepth = 8;

    [[nodiscard]] static std::optional<nlohmann::json> parse(std::string_view text,
                                                             std::string& error);
    // "listNum" as a 32-bit integer (rounded to the nearest, as the server's numbers may
    // be written 2.0) and "quibbloList" as an array.
    [[nodiscard]] static bool readHeader(const nlohmann::json& doc, int& listNum,
                                         std::string& error);
    // Appends entries 0 to listNum - 1 in order.
    static bool readEntries(const nlohmann::json& doc, int listNum, std::vector<AppInfo>& out,
                            std::string& error);
};

}  // namespace tricklet
