/*
 * Runs parseApart on a worker thread and hands the result over once, after joining the thread and
 * checking that the file has not changed.
 */
#include "engine/mbbs/parse_ahead.h"

#include <sys/stat.h>
#include <utility>

namespace olv {

// The stamp is taken before the worker starts, so a change of size or time during the parse also
// shows up in take.
ParseAhead::ParseAhead(std::string path) : path_(std::move(path)), stamp_(stampOf(path_)) {
    if (!stamp_) {
        return;
    }
    // The worker writes parse_ only; the owner reads it after the join.
    worker_ = std::thread([this] {
        try {
            parse_ = parseApart(path_);
        } catch (...) { // storage ran out: the open parses the file itself
            parse_.reset();
        }
    });
}

ParseAhead::~ParseAhead() {
    wait();
}

void ParseAhead::wait() {
    if (worker_.joinable()) {
        worker_.join();
    }
}

std::optional<ParseAhead::Stamp> ParseAhead::stampOf(const std::string& path) {
    struct stat status {};
    if (path.empty() || ::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return Stamp{status.st_size, status.st_mtim};
}

std::optional<SeparateParse> ParseAhead::take(const std::string& path) {
    // The join must come before parse_ is read, as the worker may still be writing it.
    wait();
    const std::optional<Stamp> now = stampOf(path);
    const bool unchanged = now && stamp_ && path == path_ && now->size == stamp_->size &&
                           now->modified.tv_sec == stamp_->modified.tv_sec &&
                           now->modified.tv_nsec == stamp_->modified.tv_nsec;
    std::optional<SeparateParse> parse = std::move(parse_);
    // A moved-from optional still counts as set; the reset makes a second take return nothing.
    parse_.reset();
    if (!unchanged) {
        return std::nullopt;
    }
    return parse;
}

} // namespace olv
