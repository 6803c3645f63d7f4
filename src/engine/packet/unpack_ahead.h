// A packet unpacked on a worker thread while the user decides whether to
// unpack it. The worker owns its unpack alone until it is joined; it writes
// only files without a name, so the work directory changes only when the
// user confirms. Dropping it stops the worker and removes what it wrote.
#pragma once

#include "engine/packet/held_unpack.h"

#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace olv {

class UnpackAhead {
public:
    UnpackAhead() = default;
    // Starts unpacking with `args` and `limits` as runUnpackCommand takes them.
    explicit UnpackAhead(std::vector<std::string> args, const UnpackLimits& limits = {});
    UnpackAhead(const UnpackAhead&) = delete;
    UnpackAhead& operator=(const UnpackAhead&) = delete;
    ~UnpackAhead() = default; // the thread is asked to stop and joined

    // The unpack of `args`: the worker's files put in place when it made
    // this very unpack of the packet as it is now, else unpacked here.
    UnpackResult run(std::span<const std::string> args);

private:
    UnpackLimits limits_;
    std::optional<HeldUnpack> held_; // the worker's until it is joined
    std::jthread worker_;            // last, so it is joined before held_ goes
};

} // namespace olv
