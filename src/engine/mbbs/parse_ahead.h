// A message file parsed on a worker thread while the user decides whether to
// read it. The worker owns its parse alone until it is joined; nothing of the
// engine's state is touched by it, and nothing on the disk changes. The open
// takes the parse only when the file still has the size and modification
// time it had when the parse began.
#pragma once

#include "engine/mbbs/parse_message_file.h"

#include <ctime>
#include <optional>
#include <string>
#include <sys/types.h>
#include <thread>

namespace olv {

class ParseAhead {
public:
    ParseAhead() = default;
    // Starts parsing the file at `path`; nothing when it cannot be looked at.
    explicit ParseAhead(std::string path);
    ParseAhead(const ParseAhead&) = delete;
    ParseAhead& operator=(const ParseAhead&) = delete;
    // Waits for the worker, whose parse is then dropped.
    ~ParseAhead();

    // Waits for the worker and hands out its parse when it is of `path` and
    // the file is unchanged since it began; else nothing, and the open
    // parses the file itself.
    std::optional<SeparateParse> take(const std::string& path);

private:
    struct Stamp {
        off_t size = 0;
        timespec modified{};
    };
    static std::optional<Stamp> stampOf(const std::string& path);
    void wait();

    std::string path_;
    std::optional<Stamp> stamp_;
    std::optional<SeparateParse> parse_; // the worker's until it is joined
    std::thread worker_;
};

} // namespace olv
