// Painting the header panel: the five values beside their labels, cut at
// the command buttons, and the conference's and configuration's names in the
// bottom strip. Every value is read within its field.
#include "view/header_panel.h"

#include "engine/reading_position.h"
#include "view/marks_strip.h"
#include "view/message_view.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace olv {
namespace {

// Columns between the right end of the configuration's name and the
// window's right edge.
constexpr LONG configNameMargin = 8;
// Columns kept free on each side of the strip's notice.
constexpr LONG noticeGap = 3;

struct HeaderValues {
    std::array<std::string_view, layout::labelCount> fields;
    std::string conference;
};

LONG textColor(const HeaderContent& c) {
    if (c.replying) {
        return CLR_DARKRED;
    }
    return c.originating || c.editingReviewed ? CLR_BLACK : CLR_BLUE;
}

HeaderValues messageValues(const HeaderContent& c) {
    HeaderValues v;
    if (c.packet == nullptr) {
        return v;
    }
    const ReadingPosition at = c.packet->onShow();
    if (messageIsOnShow(*c.packet)) {
        const MessageFields f = c.packet->fields(at.conference, at.message);
        v.fields = {f.subject, c.replying ? c.ownAddress : f.from, c.replying ? f.from : f.to,
                    f.reference, f.date};
    }
    v.conference = std::string(conferenceLabel(*c.packet, at.conference));
    return v;
}

// The name of the conference a new message may be written in; empty for
// none of them.
std::string publicConference(const PacketReader* packet, const ConferenceKey& key) {
    if (packet == nullptr) {
        return {};
    }
    for (const ConferenceInfo& conference : packet->writableConferences()) {
        if (conference.key == key) {
            return conference.label;
        }
    }
    return {};
}

HeaderValues originationValues(const HeaderContent& c) {
    HeaderValues v;
    v.fields = {c.newSubject, c.ownAddress, c.newTo, {}, {}};
    v.conference = publicConference(c.packet, c.newConference);
    return v;
}

void drawAt(HPS ps, LONG x, LONG y, std::string_view text) {
    if (text.empty()) {
        return;
    }
    const POINTL at{x, y};
    GpiCharStringAt(ps, &at, static_cast<LONG>(text.size()), text.data());
}

// A value stops at the left edge of command button 7; where the label
// already reaches past that edge nothing of it fits.
void drawField(HPS ps, USHORT labelId, std::string_view value, LONG commandsLeft,
               const ViewMetrics& m) {
    SWP label{};
    WinQueryWindowPos(viewButton(labelId), &label);
    const LONG x = label.x + label.cx + m.charWidth;
    const LONG room = commandsLeft > x && m.charWidth > 0 ? (commandsLeft - x) / m.charWidth : 0;
    drawAt(ps, x, label.y + m.lineHeight / 2,
           value.substr(0, std::min<std::size_t>(value.size(), static_cast<std::size_t>(room))));
}

void drawValues(HPS ps, const HeaderValues& v, const ViewMetrics& m) {
    SWP command{};
    WinQueryWindowPos(viewButton(layout::firstCommand), &command);
    for (USHORT i = 0; i < layout::labelCount; ++i) {
        drawField(ps, i, v.fields[i], command.x, m);
    }
    SWP conference{};
    WinQueryWindowPos(viewButton(layout::conferenceButton), &conference);
    drawAt(ps, m.charWidth + conference.cx, m.lineHeight / 2, v.conference);
}

LONG configNameX(HWND hwnd, std::string_view name, const ViewMetrics& m) {
    RECTL window{};
    WinQueryWindowRect(hwnd, &window);
    const LONG columns = static_cast<LONG>(name.size()) + configNameMargin;
    return window.xRight - columns * m.charWidth;
}

void drawConfigName(HWND hwnd, HPS ps, std::string_view name, const ViewMetrics& m) {
    drawAt(ps, configNameX(hwnd, name, m), m.lineHeight / 2, name);
}

// The strip's notice: a save's, in its full and brief forms, else the
// words that say the answered message is on show.
std::array<std::string_view, 2> noticeOf(const HeaderContent& c) {
    if (!c.notice.empty()) {
        return {c.notice, c.briefNotice};
    }
    return {c.viewingAnswered ? answeredShownText : std::string_view(), {}};
}

// The notice stands whole between the conference's name and the
// configuration's, a gap from each; the brief form when only that fits.
void drawNotice(HWND hwnd, HPS ps, const HeaderContent& c, std::string_view conference,
                const ViewMetrics& m) {
    const std::array<std::string_view, 2> notice = noticeOf(c);
    if (notice[0].empty() || m.charWidth <= 0) {
        return;
    }
    SWP button{};
    WinQueryWindowPos(viewButton(layout::conferenceButton), &button);
    const LONG x =
        m.charWidth + button.cx +
        (conference.empty() ? 0 : static_cast<LONG>(conference.size()) + noticeGap) * m.charWidth;
    const LONG room = (configNameX(hwnd, c.configName, m) - x) / m.charWidth - noticeGap;
    for (const std::string_view text : notice) {
        if (!text.empty() && static_cast<LONG>(text.size()) <= room) {
            drawAt(ps, x, m.lineHeight / 2, text);
            return;
        }
    }
}

// The marks of the message on show, while it is read or answered and no
// notice takes the room.
void drawMarks(HWND hwnd, HPS ps, const HeaderContent& c, std::string_view conference,
               const ViewMetrics& m) {
    if (c.originating || c.editingReviewed || !noticeOf(c)[0].empty()) {
        return;
    }
    SWP button{};
    WinQueryWindowPos(viewButton(layout::conferenceButton), &button);
    const ReadingPosition at = c.packet != nullptr ? c.packet->onShow() : ReadingPosition{};
    drawMarksStrip(
        ps, marksStripText(static_cast<int>(at.conference), static_cast<int>(at.message)),
        m.charWidth + button.cx, conference.size(), configNameX(hwnd, c.configName, m), m);
}

// A reviewed new message shows its conference and no reference.
HeaderValues reviewedValues(const HeaderContent& c) {
    HeaderValues v;
    if (c.reviewedNewConference) {
        v.fields = {c.reviewedSubject, c.ownAddress, c.reviewedTo, {}, {}};
        v.conference = publicConference(c.packet, *c.reviewedNewConference);
        return v;
    }
    v.fields = {c.reviewedSubject, c.ownAddress, c.reviewedTo, c.reviewedReference, {}};
    return v;
}

HeaderValues valuesOf(const HeaderContent& c) {
    if (c.editingReviewed) {
        return reviewedValues(c);
    }
    return c.originating ? originationValues(c) : messageValues(c);
}

// What the panel painted, told to assistive technology: each label button's
// value as its description, the conference's name on the Conference button,
// the configuration's name on the client, and the empty view's hint.
void describeValues(HWND client, const HeaderContent& content, const HeaderValues& values) {
    static constexpr std::array<std::string_view, layout::labelCount> names = {
        "Subject", "From", "To", "Reference", "Date"};
    for (USHORT i = 0; i < layout::labelCount; ++i) {
        const std::string text = std::string(names[i]) + ": " + std::string(values.fields[i]);
        WinSetAccessibleDescription(viewButton(i), text.c_str());
    }
    const std::string conference = "Conference: " + std::string(values.conference);
    WinSetAccessibleDescription(viewButton(layout::conferenceButton), conference.c_str());
    std::string strip = "Configuration: " + std::string(content.configName);
    if (content.viewingAnswered) {
        strip += ". " + std::string(answeredShownText);
    }
    WinSetAccessibleDescription(client, strip.c_str());
    const std::string hint = content.messageFileOpen ? std::string() : std::string(noFileHint);
    WinSetEmptyHint(messageView(), hint.c_str());
    WinSetAccessibleDescription(messageView(), hint.c_str());
}

} // namespace

void paintHeader(HWND hwnd, HPS ps, const RECTL&, const HeaderContent& content) {
    const ViewMetrics& m = viewMetrics();
    if (!viewButton(0)) {
        return;
    }
    const LONG previousColor = GpiQueryColor(ps);
    GpiSetColor(ps, textColor(content));
    HeaderValues values;
    if (content.messageFileOpen && content.packet) {
        values = valuesOf(content);
        drawValues(ps, values, m);
        drawMarks(hwnd, ps, content, values.conference, m);
    }
    drawConfigName(hwnd, ps, content.configName, m);
    drawNotice(hwnd, ps, content, values.conference, m);
    GpiSetColor(ps, previousColor);
    describeValues(hwnd, content, values);
}

} // namespace olv
