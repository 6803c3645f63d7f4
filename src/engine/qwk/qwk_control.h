// CONTROL.DAT of a QWK packet: the board, the user and the list of
// conferences, read from lines that end in CR LF (a bare LF is taken too).
// Every value is cut to a bound and every count is capped, so a hostile
// file of any size is read in one bounded pass.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace olv::qwk {

struct QwkConference {
    std::uint16_t number = 0;
    std::string name;
};

struct QwkControl {
    std::string boardName;
    std::string sysop;
    std::string bbsId; // letters and digits only: it names the .REP and its .MSG
    std::string userName;
    std::uint32_t messageCount = 0;         // as the board declares it; never trusted
    std::vector<QwkConference> conferences; // in file order, each number once
    std::string helloFile;
    std::string newsFile;
    std::string goodbyeFile;
};

enum class ControlStatus {
    ok,
    tooShort,          // the lines up to the conference count are not all there
    badBbsId,          // line 5 holds no "serial,BBSID" with a usable BBSID
    badConferenceCount // line 11 is not a number
};

struct ControlRead {
    ControlStatus status = ControlStatus::tooShort;
    QwkControl control;
    std::size_t droppedConferences = 0; // pairs with a bad or repeated number
};

// The longest BBSID taken, and the longest text kept of any line.
inline constexpr std::size_t maxBbsIdLength = 8;
inline constexpr std::size_t maxLineText = 255;

[[nodiscard]] ControlRead readControl(std::string_view bytes);

} // namespace olv::qwk
