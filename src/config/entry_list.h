// Appending to and removing from a tag or address list of a configuration.
#pragma once

#include "config/config_record.h"

#include <cstddef>
#include <memory>
#include <string_view>

namespace olv {

// Appends a node holding `text` (cut to 71 characters) at the end of the list.
void appendEntry(std::unique_ptr<EntryNode>& head, std::string_view text);

// Unlinks and releases the node at `index`; false when the list is shorter.
bool removeEntry(std::unique_ptr<EntryNode>& head, std::size_t index);

} // namespace olv
