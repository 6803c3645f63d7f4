// The guide the Help window shows: its parts in order, each with a heading
// and a text in the program's own words, and which part each dialog's F1
// opens. The Keys part has no text here; it is made from the key list.
#pragma once

#include "platform/pm_types.h"

#include <span>

namespace olv::res {

enum class HelpTopic {
    packets,
    reading,
    finding,
    writing,
    replyFile,
    marks,
    messageList,
    keeping,
    spelling,
    configuration,
    boards,
    keys,
};

struct GuidePart {
    HelpTopic topic;
    PCSZ heading;
    PCSZ text; // paragraphs separated by a blank line; ASCII
};

std::span<const GuidePart> guideParts();

// The part F1 opens in a dialog (by its template id); the guide's first part
// for a dialog that has none of its own.
HelpTopic helpTopicOfDialog(USHORT templateId);

} // namespace olv::res
