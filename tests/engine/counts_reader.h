// A packet reader over counts and texts held in memory, for the general
// code's tests: as many conferences and messages as a test asks for.
#pragma once

#include "engine/packet_reader.h"

#include <string>
#include <vector>

namespace olv::test {

// Conference c holds counts[c] messages; message m of conference c has the
// subject "c.m"; the first one's text is texts[c] (CR LF line ends), every
// other one's "plain".
class CountsReader final : public PacketReader {
public:
    explicit CountsReader(std::vector<std::size_t> counts, std::vector<std::string> texts = {})
        : counts_(std::move(counts)), texts_(std::move(texts)) {
        for (std::size_t c = 0; c < counts_.size(); ++c) {
            conferences_.push_back({{static_cast<std::uint16_t>(c), std::to_string(c)},
                                    "Conference " + std::to_string(c)});
        }
    }

    const BoardIdentity& identity() const override { return identity_; }
    std::string boardKey() const override { return "COUNTS"; }
    std::size_t conferenceCount() const override { return counts_.size(); }
    const ConferenceInfo& conference(std::size_t c) const override { return conferences_[c]; }
    std::vector<ConferenceInfo> writableConferences() const override { return conferences_; }
    std::size_t messageCount(std::size_t c) const override { return counts_.at(c); }
    MessageFields fields(std::size_t c, std::size_t m) const override {
        subject_ = std::to_string(c) + "." + std::to_string(m);
        return {subject_, "FROM", "TO", "", ""};
    }
    std::uint8_t flags(std::size_t, std::size_t) const override { return 0; }
    std::optional<std::string> readText(std::size_t c, std::size_t m) override {
        return m == 0 && c < texts_.size() ? texts_[c] : std::string("plain\r\n");
    }
    MessageKey markKey(std::size_t c, std::size_t m) const override { return (c << 32) | m; }
    ReadingPosition onShow() const override { return onShow_; }
    void show(std::size_t conference, std::size_t message) override {
        onShow_ = {conference, message};
    }

private:
    std::vector<std::size_t> counts_;
    std::vector<std::string> texts_;
    std::vector<ConferenceInfo> conferences_;
    BoardIdentity identity_;
    ReadingPosition onShow_;
    mutable std::string subject_;
};

} // namespace olv::test
