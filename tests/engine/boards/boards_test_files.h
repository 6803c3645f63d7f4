// Files of a board on disk for the boards tests: a marks file of given
// marks, a QWK packet holding CONTROL.DAT, and a .REP of replies.
#pragma once

#include "engine/boards/capture_summary.h"
#include "engine/marks/marks_file.h"
#include "engine/message_marks.h"
#include "engine/qwk/qwk_rep_zip.h"
#include "engine/qwk/qwk_reply.h"

#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace olv::test {

// Replaces the whole file. Binary mode and the explicit length keep zero bytes and line ends as
// given, and the stream closes on return, so a caller may read the file or set its time at once. A
// failed open is not reported.
inline void writeBytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened gives an empty string, the same as an empty file.
inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A board whose last capture held messages 1 to `messages`: those in
// `personal` written to the user, those in `read` marked read.
inline void writeMail(const std::string& directory, std::string_view boardKey, MessageKey messages,
                      const std::vector<MessageKey>& personal,
                      const std::vector<MessageKey>& read) {
    CaptureSummary summary;
    for (MessageKey key = 1; key <= messages; ++key) {
        summary.messages.push_back(key);
    }
    // Taken as given, so keep these keys sorted and within 1 to `messages`; the summary's decoder
    // refuses more personal keys than messages.
    summary.personal = personal;
    (void)writeCaptureSummary(directory, boardKey, summary);
    MarksImage image;
    image.capture = 3;
    // Messages not listed get no entry and so count as unread: with 5 messages, personal {2, 4}
    // and read {1, 4}, the unread ones are 2, 3 and 5, of which only 2 is personal.
    for (const MessageKey key : read) {
        image.entries.push_back({key, 3, markRead});
    }
    const std::vector<unsigned char> bytes = encodeMarks(image);
    writeBytes(directory + "/" + marksFileName(boardKey),
               std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// The BBSID after the comma and the user name ANN READER together form the key under which the
// tests store this board's marks, so changing either here makes countMarks miss them.
inline std::string controlDat(std::string_view board, std::string_view bbsId) {
    return std::string(board) + "\r\nPort Town\r\n555-0100\r\nMary Sysop\r\n4242," +
           std::string(bbsId) + "\r\n01-02-2027,10:30:00\r\nANN READER\r\n\r\n0\r\n42\r\n0\r\n" +
           "0\r\nMain Board\r\n";
}

inline bool writeZip(const std::string& path, std::string_view firstName,
                     const std::vector<unsigned char>& first, const qwk::ZipEntries& others = {}) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The short circuit keeps a failed open away from writeRepZip. A failure after the open can
    // leave an empty or partial file, since O_TRUNC has already cleared the old one.
    const bool written = fd >= 0 && qwk::writeRepZip(fd, firstName, first, others);
    if (fd >= 0) {
        ::close(fd);
    }
    return written;
}

inline std::vector<unsigned char> bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

inline bool writeQwkPacket(const std::string& path, std::string_view board,
                           std::string_view bbsId) {
    // The temporary string from controlDat lives until bytesOf has copied it. MESSAGES.DAT is a
    // single blank 128-byte block, so the packet names its board but carries no messages.
    return writeZip(path, "CONTROL.DAT", bytesOf(controlDat(board, bbsId)),
                    {{"MESSAGES.DAT", std::vector<unsigned char>(128, ' ')}});
}

inline bool writeRep(const std::string& path, std::string_view bbsId, std::size_t replies) {
    // The file start comes first and the encoded replies follow it back to back; with `replies` 0
    // only the start is written.
    std::vector<unsigned char> message = qwk::replyFileStart(bbsId);
    for (std::size_t i = 0; i < replies; ++i) {
        qwk::QwkReply reply;
        reply.to = "ALL";
        reply.from = "ANN";
        reply.subject = "Hello";
        reply.text = "A line\r\n";
        const std::vector<unsigned char> block = qwk::encodeReply(reply);
        message.insert(message.end(), block.begin(), block.end());
    }
    return writeZip(path, std::string(bbsId) + ".MSG", message);
}

} // namespace olv::test
