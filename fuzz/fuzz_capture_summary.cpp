// libFuzzer target: a board's capture summary on arbitrary bytes. A decoded
// summary encodes to the very same bytes, and its personal keys never
// outnumber its messages.
#include "engine/boards/capture_summary.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const unsigned char> bytes(data, size);
    const auto summary = olv::decodeCaptureSummary(bytes);
    if (!summary) {
        return 0;
    }
    if (summary->personal.size() > summary->messages.size()) {
        std::abort();
    }
    const std::vector<unsigned char> again = olv::encodeCaptureSummary(*summary);
    if (again.size() != size || !std::equal(again.begin(), again.end(), data)) {
        std::abort();
    }
    return 0;
}
