#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "game/promo/AppInfo.h"

namespace tricklet {

// Reading the cross-promotion list document, step by step as the promotion sequence
// logs them:
//
//   {"listNum": 2, "quibbloList": [{"bundleId": "...", "urlScheme": "...", "iosUrl": "...",
//                                   "androidUrl": "...", "imgUrl": "..."}, ...]}
//
// Each step fails saying why where the document is not what it should be; the entries
// read before a bad one stay read.
struct PromoList {
    // The list is a few entries; anything deeper or bigger than this is not ours.
    static constexpr int kMaxDepth = 8;

    static Result<nlohmann::json> parse(std::string_view text);
    // "listNum" as a 32-bit integer (rounded to the nearest, as the server's numbers may
    // be written 2.0), once "quibbloList" is checked to be an array.
    static Result<int> readHeader(const nlohmann::json& doc);
    // Appends entries 0 to listNum - 1 to `into`, in order.
    static Status readEntries(const nlohmann::json& doc, int listNum, std::vector<AppInfo>& into);
};

}  // namespace tricklet
