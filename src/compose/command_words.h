// An editor command as the user typed it, split into the program and its
// arguments the way a shell would quote them, but with nothing expanded:
// no variables, no "~", no wildcards, no redirections. The words go to the
// program as they are.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace olv {

// Blanks and tabs separate words; '...' keeps everything inside as it is;
// "..." keeps everything but a backslash before " or \, which stands for
// that character; elsewhere a backslash stands for the character after it.
// Nothing when a quote is left open or the command ends in a backslash.
std::optional<std::vector<std::string>> commandWords(std::string_view command);

} // namespace olv
