#include "engine/packet/unpack_ahead.h"

#include <utility>

namespace olv {

UnpackAhead::UnpackAhead(std::vector<std::string> args, const UnpackLimits& limits)
    : limits_(limits) {
    // The worker writes held_ only and reads limits_, which stays as it is;
    // the owner reads held_ after the join.
    worker_ = std::jthread([this, args = std::move(args)](std::stop_token stop) {
        try {
            held_ = unpackHeld(args, limits_, std::move(stop));
        } catch (...) { // storage ran out: the unpack is made when confirmed
            held_.reset();
        }
    });
}

UnpackResult UnpackAhead::run(std::span<const std::string> args) {
    if (worker_.joinable()) {
        worker_.join();
    }
    if (held_ && held_->isOf(args)) {
        UnpackResult placed = held_->placeAll();
        held_.reset();
        return placed;
    }
    held_.reset();
    return runUnpackCommand(args, limits_);
}

} // namespace olv
