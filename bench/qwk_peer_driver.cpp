// The engine's side of scripts/qwk-peer-check, in lines a script compares:
//   qwk_peer_driver list WORKDIR         the conferences and every message
//   qwk_peer_driver write DIR BBSID      writes DIR/BBSID.REP with two replies
//   qwk_peer_driver replies DIR BBSID    the replies of DIR/BBSID.REP
// Fields are separated by "|"; a text's lines are joined by "\n".
#include "engine/qwk/qwk_packet.h"
#include "engine/qwk/qwk_rep_file.h"

#include <cstdio>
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

int list(const std::string& dir) {
    const olv::qwk::PacketOpen open = olv::qwk::openPacket(dir);
    if (!open.result.ok()) {
        std::fprintf(stderr, "cannot open %s: %s\n", dir.c_str(), open.result.file.c_str());
        return 1;
    }
    const olv::qwk::QwkPacket& packet = *open.packet;
    for (const olv::qwk::PacketConference& c : packet.conferences()) {
        std::printf("conference|%u|%s|%zu\n", c.number, c.name.c_str(), c.messages.size());
    }
    for (const olv::qwk::PacketConference& c : packet.conferences()) {
        for (std::uint32_t m : c.messages) {
            const olv::qwk::QwkHeader h = packet.header(m);
            std::printf("message|%u|%.*s|%.*s|%.*s|%.*s|%s\n", c.number, int(h.number.size()),
                        h.number.data(), int(h.from.size()), h.from.data(), int(h.to.size()),
                        h.to.data(), int(h.subject.size()), h.subject.data(),
                        joined(packet.text(m).text).c_str());
        }
    }
    return 0;
}

olv::qwk::QwkReply reply(std::uint16_t conference, bool isPrivate, std::string to,
                         std::string subject, std::string text) {
    olv::qwk::QwkReply r;
    r.conference = conference;
    r.isPrivate = isPrivate;
    r.reference = isPrivate ? 3 : 0;
    r.to = std::move(to);
    r.from = "NIGHT OWL";
    r.subject = std::move(subject);
    r.date = "01-02-27";
    r.time = "10:30";
    r.text = std::move(text);
    return r;
}

int write(const std::string& dir, const std::string& bbsId) {
    olv::qwk::RepFile rep;
    const bool written =
        rep.open(dir, bbsId).ok() &&
        rep.append(reply(1, true, "ODA BRENNAN", "Re: Message 2 of 1",
                         "A private answer.\r\nIt has two lines.\r\n"))
            .ok() &&
        rep.append(reply(5, false, "ALL", "A new thread in five", "Hello, five.\r\n")).ok();
    return written ? 0 : 1;
}

int replies(const std::string& dir, const std::string& bbsId) {
    olv::qwk::RepFile rep;
    if (!rep.open(dir, bbsId).ok()) {
        std::fprintf(stderr, "cannot read %s's .REP\n", bbsId.c_str());
        return 1;
    }
    for (const olv::qwk::QwkReply& r : rep.replies()) {
        std::printf("reply|%u|%s|%s|%s|%s|%s\n", r.conference, r.isPrivate ? "private" : "public",
                    r.to.c_str(), r.subject.c_str(), r.from.c_str(), joined(r.text).c_str());
    }
    return rep.belongsToBoard() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::string_view command = argc > 1 ? argv[1] : "";
    if (command == "list" && argc == 3) {
        return list(argv[2]);
    }
    if (command == "write" && argc == 4) {
        return write(argv[2], argv[3]);
    }
    if (command == "replies" && argc == 4) {
        return replies(argv[2], argv[3]);
    }
    std::fprintf(stderr,
                 "usage: qwk_peer_driver list WORKDIR | write DIR BBSID | replies DIR BBSID\n");
    return 2;
}
