/*
 * Puts the help text together in one pass over the guide's parts and notes each heading's offsets
 * as it appends, so a later change to the text would leave the offsets wrong. The keys topic takes
 * its body from keysText; headingOf then finds a heading by its topic.
 */
#include "resources/help_text.h"

#include <algorithm>

namespace olv::res {
namespace {

constexpr std::size_t keyColumn = 16;

} // namespace

const HelpText::Heading& HelpText::headingOf(HelpTopic topic) const {
    const auto found = std::find_if(headings.begin(), headings.end(),
                                    [topic](const Heading& h) { return h.topic == topic; });
    return found != headings.end() ? *found : headings.front();
}

std::string keysText(const std::vector<KeyLine>& lines) {
    std::string text;
    const std::string* place = nullptr;
    for (const KeyLine& line : lines) {
        // Only the previous line's place is compared, so a place that returns after a submenu gets
        // its heading again.
        if (!place || *place != line.place) {
            text += (place ? "\n" : "") + line.place + "\n";
            place = &line.place;
        }
        std::string key = "  " + line.key;
        // "  Ctrl+Shift+S" has 14 characters and grows to 16; one of 18 would grow to 19, keeping
        // a space before the command.
        key.resize(std::max(keyColumn, key.size() + 1), ' ');
        text += key + line.command + "\n";
    }
    return text;
}

HelpText helpText(const std::vector<KeyLine>& keys) {
    HelpText help;
    for (const GuidePart& part : guideParts()) {
        if (!help.text.empty()) {
            help.text += "\n";
        }
        const std::size_t begin = help.text.size();
        help.text += part.heading;
        help.headings.push_back({part.topic, begin, help.text.size()});
        help.text += "\n\n";
        help.text += part.topic == HelpTopic::keys ? keysText(keys) : std::string(part.text) + "\n";
    }
    return help;
}

} // namespace olv::res
