/*
 * Checks JSON text in two steps: a flat character scan measures its nesting, and the parser runs
 * only on text that passed.
 */
#include "engine/data/JsonDocument.h"

namespace tricklet {

int JsonDocument::depth(std::string_view text, int stopAt) {
    int level = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is passed over, so an escaped quote does not end the
            // string.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++level);
            if (deepest > stopAt) return deepest;
        } else if (c == ']' || c == '}') {
            --level;
        }
    }
    return deepest;
}

Result<nlohmann::json> JsonDocument::parse(std::string_view text, int maxDepth) {
    // Nesting equal to the limit passes: with maxDepth 2, [[1]] is parsed, while [[[1]]] stops the
    // scan at 3.
    if (depth(text, maxDepth) > maxDepth)
        return fail("the document is nested deeper than " + std::to_string(maxDepth) + " levels");
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) return fail(std::string("the document is not JSON"));
    return doc;
}

}  // namespace tricklet
