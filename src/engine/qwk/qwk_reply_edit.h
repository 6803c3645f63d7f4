// The changes Review Replies makes to a reply message file, over its bytes:
// each touches the records of one reply and leaves every other byte as it
// was, wherever it moves to.
#pragma once

#include "engine/qwk/qwk_reply.h"

#include <cstddef>
#include <span>
#include <vector>

namespace olv::qwk {

// Where one reply's records lie in the file, in bytes.
struct ReplyExtent {
    std::size_t at = 0;
    std::size_t size = 0;
};

// The extents of the replies readReplies finds, in the same order.
[[nodiscard]] std::vector<ReplyExtent> replyExtents(std::span<const unsigned char> file);

// Whether the last reply's block count runs past the end of the file: a
// reply appended then would be read as part of it.
[[nodiscard]] bool endsInsideAReply(std::span<const unsigned char> file);

// The file with `reply` after its last whole record (a part record at the
// end is dropped, so the reply starts on a record of its own).
[[nodiscard]] std::vector<unsigned char> withReplyAppended(std::span<const unsigned char> file,
                                                           const QwkReply& reply);

// The file with the extent's bytes replaced by `replacement` (none: deleted).
[[nodiscard]] std::vector<unsigned char>
withExtentReplaced(std::span<const unsigned char> file, ReplyExtent extent,
                   std::span<const unsigned char> replacement = {});

} // namespace olv::qwk
