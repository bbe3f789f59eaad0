// Play scripts: every line split into words, and the numbers of `wait` and `frames` read,
// as the runner does before it plays a step.
#include <string>

#include "app/host/ScriptRunner.h"
#include "fuzz/support/Harness.h"

using namespace tricklet;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view script = fuzz::text(data, size);
    for (size_t start = 0; start <= script.size();) {
        size_t end = script.find('\n', start);
        if (end == std::string_view::npos) end = script.size();
        const auto words = ScriptRunner::split(std::string(script.substr(start, end - start)));
        if (words && words.value().size() >= 2)
            (void)ScriptRunner::parseDuration(words.value()[0], words.value()[1]);
        start = end + 1;
    }
    return 0;
}
