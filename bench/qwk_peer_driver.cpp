// The engine's side of scripts/qwk-peer-check, in lines a script compares,
// all through the packet reader and the reply packet the program uses:
//   qwk_peer_driver list WORKDIR           the conferences and every message
//   qwk_peer_driver write WORKDIR DIR      writes DIR/BBSID.REP with a private
//                                          reply and a new message
//   qwk_peer_driver replies WORKDIR DIR    the replies of DIR/BBSID.REP
//   qwk_peer_driver first PACKET WORKROOT  unpacks PACKET into its board's
//                                          directory in WORKROOT, opens it and
//                                          reads its first text: the time taken,
//                                          in all, to unpack and to open
// WORKDIR holds the unpacked packet. Fields are separated by "|"; a text's
// lines are joined by "\n".
#include "engine/qwk/qwk_reader.h"
#include "engine/qwk/qwk_replies.h"
#include "engine/qwk/qwk_unpack.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace {

std::string joined(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c != '\r') {
            out += c;
        }
    }
    return out;
}

std::string str(std::string_view view) {
    return std::string(view);
}

std::unique_ptr<olv::qwk::QwkReader> readerOf(const std::string& dir) {
    olv::qwk::ReaderOpen open = olv::qwk::openQwkReader(dir);
    if (!open.result.ok()) {
        std::fprintf(stderr, "cannot open %s: %s\n", dir.c_str(), open.result.file.c_str());
    }
    return std::move(open.reader);
}

int list(olv::qwk::QwkReader& reader) {
    const std::size_t conferences = reader.writableConferences().size();
    for (std::size_t c = 0; c < conferences; ++c) {
        const olv::ConferenceInfo& info = reader.conference(c);
        std::printf("conference|%u|%s|%zu\n", info.key.number, info.label.c_str(),
                    reader.messageCount(c));
    }
    for (std::size_t c = 0; c < conferences; ++c) {
        for (std::size_t m = 0; m < reader.messageCount(c); ++m) {
            const olv::MessageFields f = reader.fields(c, m);
            std::printf("message|%u|%s|%s|%s|%s|%s\n", reader.conference(c).key.number,
                        str(f.reference).c_str(), str(f.from).c_str(), str(f.to).c_str(),
                        str(f.subject).c_str(), joined(reader.readText(c, m).value_or("")).c_str());
        }
    }
    return 0;
}

// A private reply to the third message of the packet's second conference,
// and a new message in its sixth.
int write(const olv::qwk::QwkReader& reader, const std::string& dir) {
    olv::qwk::QwkReplies replies(reader);
    olv::OutgoingMessage reply;
    reply.conference = 1;
    reply.message = 2;
    reply.privateMark = true;
    reply.text = "A private answer.\r\nIt has two lines.\r\n";
    olv::OutgoingMessage thread;
    thread.reply = false;
    thread.newConference = reader.conference(5).key;
    thread.to = "ALL";
    thread.subject = "A new thread in five";
    thread.text = "Hello, five.\r\n";
    const bool written = replies.open(dir, olv::qwk::RepMode::append).ok() &&
                         replies.append(reply).ok() && replies.append(thread).ok();
    return written ? 0 : 1;
}

int replies(const olv::qwk::QwkReader& reader, const std::string& dir) {
    olv::qwk::QwkReplies replies(reader);
    std::vector<olv::WrittenMessage> written;
    if (!replies.open(dir, olv::qwk::RepMode::append).ok() || !replies.readBack(written).ok()) {
        std::fprintf(stderr, "cannot read %s\n", replies.fileName().c_str());
        return 1;
    }
    for (const olv::WrittenMessage& r : written) {
        std::printf("reply|%u|%s|%s|%s|%s|%s\n", r.conference.number,
                    r.privateMark ? "private" : "public", r.to.c_str(), r.subject.c_str(),
                    r.reference.c_str(), joined(r.text).c_str());
    }
    return 0;
}

// The engine's part of exec to the first message, in milliseconds.
int first(const std::string& packet, const std::string& workRoot) {
    const auto start = std::chrono::steady_clock::now();
    const olv::qwk::QwkUnpackResult unpacked = olv::qwk::unpackQwkPacket(packet, workRoot);
    if (!unpacked.ok()) {
        std::fprintf(stderr, "cannot unpack %s: %s\n", packet.c_str(),
                     unpacked.unpack.cause.c_str());
        return 1;
    }
    const auto unpackedAt = std::chrono::steady_clock::now();
    const std::unique_ptr<olv::qwk::QwkReader> reader = readerOf(unpacked.workDir);
    if (!reader || reader->conferenceCount() == 0 || !reader->readText(0, 0)) {
        return 1;
    }
    using Ms = std::chrono::duration<double, std::milli>;
    const auto end = std::chrono::steady_clock::now();
    std::printf("%.2f unpack=%.2f open=%.2f\n", Ms(end - start).count(),
                Ms(unpackedAt - start).count(), Ms(end - unpackedAt).count());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string_view command = argc > 1 ? argv[1] : "";
    if (command == "first" && argc == 4) {
        return first(argv[2], argv[3]);
    }
    const bool known = (command == "list" && argc == 3) ||
                       ((command == "write" || command == "replies") && argc == 4);
    if (!known) {
        std::fprintf(stderr, "usage: qwk_peer_driver list WORKDIR | write WORKDIR DIR | "
                             "replies WORKDIR DIR | first PACKET WORKROOT\n");
        return 2;
    }
    const std::unique_ptr<olv::qwk::QwkReader> reader = readerOf(argv[2]);
    if (!reader) {
        return 1;
    }
    if (command == "list") {
        return list(*reader);
    }
    return command == "write" ? write(*reader, argv[3]) : replies(*reader, argv[3]);
}
