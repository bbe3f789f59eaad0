// The remote settings document, as fetched or as stored from the last fetch.
#include <string>

#include "backends/desktop/HttpRemoteConfig.h"
#include "fuzz/support/Harness.h"

using namespace tricklet;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)HttpRemoteConfig::readDocument(fuzz::text(data, size));
    return 0;
}
