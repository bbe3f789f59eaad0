/*
 * Wraps text greedily. wrapLines splits it at newlines, and wrapParagraph adds the pieces between
 * break opportunities to the current line while they still fit. A piece too wide for a whole line
 * goes to cutWord, which hands its last part back as the new current line. Widths are measured
 * without trailing spaces, so a space at a line's end never forces a wrap.
 */
#include "backends/sdl/TextLayout.h"

#include <string_view>

#include "backends/sdl/Utf8.h"

namespace tricklet {
namespace {

char32_t decodeAt(std::string_view s, size_t i) {
    char32_t cp = 0xFFFD;
    forEachCodePoint(s.substr(i, utf8Length(s, i)), [&](char32_t c) { cp = c; });
    return cp;
}

bool isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

bool noBreakBefore(char32_t c) {
    static constexpr std::u32string_view closing =
        U"、。，．,.!?！？：；:;)"
        U"）」』】〕〉》’”ー〜…‥・々ゝゞぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ％%";
    return closing.find(c) != std::u32string_view::npos;
}

bool noBreakAfter(char32_t c) {
    static constexpr std::u32string_view opening = U"(（「『【〔〈《‘“";
    return opening.find(c) != std::u32string_view::npos;
}

// Byte offsets where a line may end, in increasing order (the end of the text included).
std::vector<size_t> breakOpportunities(std::string_view s) {
    std::vector<size_t> out;
    char32_t prev = 0;
    for (size_t i = 0; i < s.size();) {
        const size_t len = utf8Length(s, i);
        const char32_t c = decodeAt(s, i);
        // A space never starts a piece, so a run of spaces stays with the word before it: "ab cd"
        // gives the offsets 3 and 5.
        if (i > 0 && !noBreakBefore(c) && !noBreakAfter(prev) && c != U' ') {
            if (prev == U' ' || isCjk(c) || isCjk(prev)) out.push_back(i);
        }
        prev = c;
        i += len;
    }
    out.push_back(s.size());
    return out;
}

std::string trimRight(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// A piece too wide for a line on its own, cut between characters.
void cutWord(const std::string& word, float width,
             const std::function<float(const std::string&)>& measure,
             std::vector<std::string>& lines, std::string& rest) {
    std::string line;
    for (size_t i = 0; i < word.size();) {
        const size_t len = utf8Length(word, i);
        std::string next = line + word.substr(i, len);
        // An empty line takes its character unmeasured, so a character wider than the whole width
        // still gets a line of its own. With a width of 2 and characters 1 wide, "abcde" adds "ab"
        // and "cd" and leaves "e" in rest.
        if (!line.empty() && measure(trimRight(next)) > width) {
            lines.push_back(trimRight(line));
            line = word.substr(i, len);
        } else {
            line = std::move(next);
        }
        i += len;
    }
    rest = line;
}

void wrapParagraph(std::string_view para, float width,
                   const std::function<float(const std::string&)>& measure,
                   std::vector<std::string>& lines) {
    // A blank paragraph still yields one empty line, so empty text gives one line and "a\n" gives
    // two.
    if (para.empty()) {
        lines.emplace_back();
        return;
    }
    std::string line;
    size_t start = 0;
    for (size_t end : breakOpportunities(para)) {
        const std::string piece(para.substr(start, end - start));
        start = end;
        // The joined text is measured afresh instead of adding up widths, as the spaces inside it
        // count while those at its end do not.
        std::string candidate = line + piece;
        if (measure(trimRight(candidate)) <= width) {
            line = std::move(candidate);
            continue;
        }
        // Nothing is pending when the first piece is already too wide; adding it would put a blank
        // line on top.
        if (!line.empty()) lines.push_back(trimRight(line));
        if (measure(trimRight(piece)) <= width) {
            line = piece;
        } else {
            // The remainder stays open in line, so the next piece can still join it.
            cutWord(piece, width, measure, lines, line);
        }
    }
    lines.push_back(trimRight(line));
}

}  // namespace

std::vector<std::string> wrapLines(const std::string& text, float width,
                                   const std::function<float(const std::string&)>& measure) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t nl = text.find('\n', start);
        std::string_view para(text.data() + start,
                              (nl == std::string::npos ? text.size() : nl) - start);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        wrapParagraph(para, width, measure, lines);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

}  // namespace tricklet
