// Find over the board's message file: the header fields of the loaded
// records and the whole texts read from the file, as the view shows them.
// Rather than read every text, one sieving pass over the file's bytes marks
// the messages whose text can hold the search text; only those are read.
#pragma once

#include "engine/mbbs/message_file.h"
#include "engine/search/find_request.h"

#include <optional>
#include <string>

namespace olv {

// From the position on show in the record, texts read from the message file
// at `path`; as findMessage answers.
std::optional<FindMatch> findInMessageFile(const MessageFile& file, const std::string& path,
                                           const FindRequest& request, FindStart start);

} // namespace olv
