// Writes two packets of the same messages made of the same random words:
//   make_peer_packets CONFERENCES MESSAGES LINES OUR_PACKET QWK_PACKET
// OUR_PACKET is a ZIP holding the message file Olvanta reads; QWK_PACKET a
// ZIP holding MESSAGES.DAT, CONTROL.DAT and one .NDX file per conference,
// the packet the peer reader opens. Both hold CONFERENCES conferences of
// MESSAGES messages of LINES lines each.
#include "bench_files.h"

#include <archive.h>
#include <archive_entry.h>
#include <array>
#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Builds one set of messages and stores it in two packet formats, so that two readers can be timed
// on equal content. The main loop draws each message's text once, splices it into the growing
// message file and hands the same text to the QWK builder. That builder keeps the message blocks,
// the per-conference indexes and a running block count in step, and the count gives each index
// entry its position. Both results are held in memory and zipped only at the end.
struct WriterFree {
    void operator()(archive* a) const { archive_write_free(a); }
};

// Entries of name and bytes, deflated.
bool writeZip(const std::string& path,
              const std::vector<std::pair<std::string, std::string>>& entries) {
    std::unique_ptr<archive, WriterFree> writer(archive_write_new());
    archive_write_set_format_zip(writer.get());
    if (archive_write_open_filename(writer.get(), path.c_str()) != ARCHIVE_OK) {
        return false;
    }
    for (const auto& [name, bytes] : entries) {
        std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(),
                                                                            archive_entry_free);
        archive_entry_set_pathname(entry.get(), name.c_str());
        archive_entry_set_filetype(entry.get(), AE_IFREG);
        archive_entry_set_perm(entry.get(), 0644);
        archive_entry_set_size(entry.get(), static_cast<la_int64_t>(bytes.size()));
        archive_write_header(writer.get(), entry.get());
        archive_write_data(writer.get(), bytes.data(), bytes.size());
    }
    // Closing writes the ZIP's central directory, so its result decides success. The deleter would
    // close the archive too, but a failure there would go unreported.
    return archive_write_close(writer.get()) == ARCHIVE_OK;
}

// A field of a QWK header block: the text cut to its width, blank-filled.
void putField(std::string& block, std::size_t at, std::size_t width, const std::string& text) {
    // The replacement is exactly as wide as the field, so the block keeps its 128 bytes and later
    // offsets stay valid: "1" in width 7 becomes "1" and six blanks.
    block.replace(at, width, (text + std::string(width, ' ')).substr(0, width));
}

// A block number as the .NDX files keep it: a Microsoft binary float.
std::array<unsigned char, 4> msbin(float value) {
    const auto ieee = std::bit_cast<std::uint32_t>(value);
    const auto exponent = static_cast<unsigned char>((ieee >> 23) & 0xFF);
    return {static_cast<unsigned char>(ieee & 0xFF), static_cast<unsigned char>((ieee >> 8) & 0xFF),
            static_cast<unsigned char>(((ieee >> 24) & 0x80) | ((ieee >> 16) & 0x7F)),
            static_cast<unsigned char>(exponent == 0 ? 0 : exponent + 2)};
}

// Between calls, messages holds exactly blocks * 128 bytes; whatever appends to one must advance
// the other, or later index entries point at the wrong block.
struct QwkPacket {
    std::string messages = std::string(128, ' ');
    std::vector<std::string> indexes;
    std::size_t blocks = 1; // the first block is the producer's
};

// Needs indexes already sized to cover the conference, since the element access is unchecked.
void addQwkMessage(QwkPacket& qwk, int conference, int message, const std::string& text) {
    std::string body;
    for (const char c : text) {
        if (c != '\r') {
            // QWK ends a line with the single byte 0xE3, so CR is dropped and LF replaced.
            body += c == '\n' ? '\xE3' : c;
        }
    }
    // Rounds up to whole blocks: 130 bytes become 256, 128 stay 128, and an empty body takes none.
    body.resize((body.size() + 127) / 128 * 128, ' ');
    std::string header(128, ' ');
    putField(header, 1, 7, std::to_string(message + 1));
    putField(header, 8, 8, "12-20-26");
    putField(header, 16, 5, "18:04");
    putField(header, 21, 25, "ALL");
    putField(header, 46, 25, "ODA BRENNAN");
    putField(header, 71, 25,
             "Message " + std::to_string(message) + " of " + std::to_string(conference));
    putField(header, 108, 8, std::to_string(conference * 1000 + message));
    // The count includes the header block, so a 256-byte body gives 3.
    putField(header, 116, 6, std::to_string(1 + body.size() / 128));
    header[122] = '\xE1';
    header[123] = static_cast<char>(conference & 0xFF);
    header[124] = static_cast<char>(conference >> 8);
    header[125] = static_cast<char>((message + 1) & 0xFF);
    header[126] = static_cast<char>((message + 1) >> 8);
    // Block numbers start at 1 and name the header block. The first message gets 2, after the
    // producer's block; if its body fills one block, the next gets 4. This must be read before
    // blocks is advanced below.
    const auto number = msbin(static_cast<float>(qwk.blocks + 1));
    qwk.indexes[static_cast<std::size_t>(conference)].append(
        reinterpret_cast<const char*>(number.data()), number.size());
    // The fifth and last byte of an index record.
    qwk.indexes[static_cast<std::size_t>(conference)] += static_cast<char>(conference);
    qwk.messages += header + body;
    qwk.blocks += 1 + body.size() / 128;
}

// The format wants the highest conference number rather than the count: three conferences give
// "2", followed by the number and name lines for 0, 1 and 2.
std::string controlFile(int conferences, int total) {
    std::string text = "Bench Board\r\nNowhere\r\n555-0100\r\nBench Sysop\r\n00001,BENCH\r\n"
                       "12-20-2026,18:04:00\r\nNIGHT OWL\r\n\r\n0\r\n" +
                       std::to_string(total) + "\r\n" + std::to_string(conferences - 1) + "\r\n";
    for (int c = 0; c < conferences; ++c) {
        text += std::to_string(c) + "\r\nConference " + std::to_string(c) + "\r\n";
    }
    return text + "HELLO\r\nNEWS\r\nGOODBYE\r\n";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: make_peer_packets CONFERENCES MESSAGES LINES OURS QWK\n");
        return 2;
    }
    const olv::bench::MessageFileShape shape{.conferences = std::stoi(argv[1]),
                                             .messagesPerConference = std::stoi(argv[2]),
                                             .linesPerText = std::stoi(argv[3]),
                                             .randomWords = true};
    // The texts of both come from one stream of words, message by message.
    olv::bench::RandomWords words;
    std::string ours = olv::bench::boardHeader(shape.conferences);
    QwkPacket qwk;
    qwk.indexes.resize(static_cast<std::size_t>(shape.conferences));
    for (int c = 0; c < shape.conferences; ++c) {
        for (int m = 0; m < shape.messagesPerConference; ++m) {
            std::string text;
            for (int l = 0; l < shape.linesPerText; ++l) {
                text += words.line(62) + "\r\n";
            }
            std::string message;
            olv::bench::appendMessage(message, c, m, 0);
            // The message is made with no text lines, and the shared text goes in just before its
            // last run of 77 dashes. That run must be present, as substr throws when given npos.
            const std::size_t separator = message.rfind(std::string(77, '-'));
            ours += message.substr(0, separator) + text + message.substr(separator);
            addQwkMessage(qwk, c, m, text);
        }
    }
    std::vector<std::pair<std::string, std::string>> qwkEntries = {
        {"MESSAGES.DAT", qwk.messages},
        {"CONTROL.DAT",
         controlFile(shape.conferences, shape.conferences * shape.messagesPerConference)}};
    for (int c = 0; c < shape.conferences; ++c) {
        char name[16];
        std::snprintf(name, sizeof name, "%03d.NDX", c);
        qwkEntries.emplace_back(name, qwk.indexes[static_cast<std::size_t>(c)]);
    }
    // The QWK packet is not attempted if the first one fails.
    if (!writeZip(argv[4], {{"MAIL.MSG", ours}}) || !writeZip(argv[5], qwkEntries)) {
        std::fprintf(stderr, "make_peer_packets: a packet could not be written\n");
        return 1;
    }
    return 0;
}
