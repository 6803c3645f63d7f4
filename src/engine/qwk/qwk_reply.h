// The message file of a QWK reply packet (BBSID.MSG inside BBSID.REP): a
// first record holding the BBSID, then each reply as a MESSAGES.DAT header
// record and its text records. The conference travels twice: in ASCII in
// the number field and in binary at bytes 123 and 124; status '*' marks a
// private reply, and the reference is the number of the message answered.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace olv::qwk {

// The widths of the header's name fields; longer values travel as lines at
// the top of the text as well.
inline constexpr std::size_t nameFieldWidth = 25;

struct QwkReply {
    std::uint16_t conference = 0;
    bool isPrivate = false;
    std::uint32_t reference = 0; // 0 for a new message
    std::string to;
    std::string from;
    std::string subject;
    std::string date; // "MM-DD-YY"
    std::string time; // "HH:MM"
    std::string text; // lines ended by CR LF or LF, in the board's code page
};

// The first record of a new reply message file.
[[nodiscard]] std::vector<unsigned char> replyFileStart(std::string_view bbsId);

// One reply's records: its header and its text, the last record padded with
// blanks.
[[nodiscard]] std::vector<unsigned char> encodeReply(const QwkReply& reply);

struct ReplyRead {
    bool bbsIdMatches = false; // the first record names the BBSID asked for
    std::vector<QwkReply> replies;
    std::size_t damaged = 0; // headers with a bad block count or conference
};

[[nodiscard]] ReplyRead readReplies(std::span<const unsigned char> file, std::string_view bbsId);

} // namespace olv::qwk
