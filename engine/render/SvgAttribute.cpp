#include "engine/render/SvgAttribute.h"

#include <cctype>

namespace tricklet {

std::optional<SvgAttribute> findSvgAttribute(const std::string& head, std::string_view name) {
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    for (size_t pos = head.find(name); pos != std::string::npos; pos = head.find(name, pos + 1)) {
        if (pos == 0 || !space(head[pos - 1])) continue;
        size_t i = pos + name.size();
        while (i < head.size() && space(head[i])) ++i;
        if (i >= head.size() || head[i] != '=') continue;
        ++i;
        while (i < head.size() && space(head[i])) ++i;
        if (i >= head.size() || (head[i] != '"' && head[i] != '\'')) continue;
        const size_t end = head.find(head[i], i + 1);
        if (end == std::string::npos) return std::nullopt;
        return SvgAttribute{pos, end + 1, i + 1, end};
    }
    return std::nullopt;
}

}  // namespace tricklet
