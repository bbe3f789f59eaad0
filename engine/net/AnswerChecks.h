#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace tricklet {

// What a transfer says of an answer it turns away; every platform's transfers use the
// same words.

// The answer is over the size cap.
std::string answerTooLarge(size_t cap);
// Empty when `body` starts like a PNG whose sides (read from its header into `w` and `h`)
// are within WebRequest::config().maxPictureSide; otherwise why not.
std::string pictureProblem(const std::string& body, uint32_t& w, uint32_t& h);

}  // namespace tricklet
