// The rule that turns a typed text into a configuration file name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace olv {

// A text with a point keeps what comes before its first point; one without
// keeps its first eight characters; either way ".CFG" is appended and the
// letter case stays as typed ("abc.txt" gives "abc.CFG", "myconfiguration"
// gives "myconfig.CFG"). Nothing for an empty text, and nothing where the
// name would not stay a plain name in the current directory: a text holding
// a path separator ("/" or "\") or a control character anywhere, one that
// leaves nothing before ".CFG", or a name too long for the name field.
std::optional<std::string> configNameFromTyped(std::string_view typed);

} // namespace olv
