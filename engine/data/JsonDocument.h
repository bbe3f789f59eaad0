#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace tricklet {

// A JSON document that came from outside (a server, a cached download, a content file).
// Its nesting is measured before it is parsed, so a document of a hundred thousand brackets is
// refused instead of building (and later tearing down, recursively) a tree that deep.
struct JsonDocument {
    static constexpr int kDefaultMaxDepth = 32;

    // The parsed document, or why there is none.
    static Result<nlohmann::json> parse(std::string_view text, int maxDepth = kDefaultMaxDepth);
    // The deepest nesting of arrays and objects, counted outside strings; it stops
    // counting once past `stopAt`.
    static int depth(std::string_view text, int stopAt);
};

}  // namespace tricklet
