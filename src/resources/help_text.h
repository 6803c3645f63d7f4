// The Help window's text: the guide's parts one after another, each under
// its heading, the Keys part made from the key list, and where each part's
// heading lies in the text so that the window can show that part.
#pragma once

#include "resources/help_guide.h"
#include "resources/key_list.h"

#include <string>
#include <vector>

namespace olv::res {

struct HelpText {
    struct Heading {
        HelpTopic topic;
        std::size_t begin; // offset of the heading's first character
        std::size_t end;   // offset just past it
    };
    std::string text; // ASCII, lines ended by "\n"
    std::vector<Heading> headings;

    // The heading of a topic; the first one when the topic has none.
    const Heading& headingOf(HelpTopic topic) const;
};

// The Keys part: each place as a line of its own, then its keys, one a line,
// the key in a column before the command.
std::string keysText(const std::vector<KeyLine>& lines);

HelpText helpText(const std::vector<KeyLine>& keys);

} // namespace olv::res
