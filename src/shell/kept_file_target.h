// Where Save Message As and Export PDF may write: never over the message
// file being read, the reply file, a packet waiting in the Zip/Pow
// directory or a message file in the work directory; and an existing file
// is replaced only once the user said so.
#pragma once

#include "config/config_record.h"
#include "platform/pm.h"

#include <string>
#include <string_view>

namespace olv {

// Why `path` is refused, as a whole sentence; empty when it may be written.
std::string refusedTarget(const std::string& path, const ConfigRecord* config,
                          std::string_view ownAddress);

// True when `path` does not exist, or the user answered Yes to replacing
// it (No is the default).
bool mayReplace(HWND owner, const std::string& path);

// The sentence for a write that failed with `error`.
std::string notWritten(const std::string& path, int error);

} // namespace olv
