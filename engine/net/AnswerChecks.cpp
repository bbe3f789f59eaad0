/*
 * Words the refusals for answers that are too large or are not an acceptable PNG, judging a
 * picture by the size it claims.
 */
#include "engine/net/AnswerChecks.h"

#include "engine/net/WebRequest.h"
#include "engine/render/PngHeader.h"

namespace tricklet {

std::string answerTooLarge(size_t cap) {
    return "the answer is larger than " + std::to_string(cap) + " bytes";
}

std::string pictureProblem(const std::string& body, uint32_t& w, uint32_t& h) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(body.data());
    if (!readPngSize(bytes, body.size(), w, h)) return "the answer is not a PNG picture";
    const uint32_t side = WebRequest::config().maxPictureSide;
    // The limit itself passes: were maxPictureSide 4096, 4096x1 would be accepted and 4097x1 or
    // 0x10 refused.
    if (w == 0 || h == 0 || w > side || h > side)
        return "the picture claims " + std::to_string(w) + "x" + std::to_string(h) +
               " pixels; at most " + std::to_string(side) + "x" + std::to_string(side) +
               " are accepted";
    return {};
}

}  // namespace tricklet
