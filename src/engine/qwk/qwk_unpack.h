// Unpacking a QWK packet (.QWK, or .QW0 to .QW9 for the older ones a board
// keeps) with the built-in unpacker into a work directory of its board's
// own: "QWK-" and the BBSID, inside the work directory the caller names. The
// packet is unpacked into a fresh hidden directory beside it first, and only
// once it is whole and its CONTROL.DAT names a board does it take the
// board's directory's place; so two boards' files never mix, a later packet
// leaves nothing of an earlier one behind, and a packet that fails to
// unpack leaves the board's last one as it was.
#pragma once

#include "engine/packet/unpacker.h"
#include "engine/qwk/qwk_control.h"

#include <string>
#include <string_view>

namespace olv::qwk {

// Whether a file name ends in .QWK or .QW0 to .QW9, in any letter case.
[[nodiscard]] bool isQwkPacketName(std::string_view name);

// "QWK-" and the BBSID.
[[nodiscard]] std::string boardWorkDirName(std::string_view bbsId);

enum class QwkUnpackStatus {
    done,
    unpackFailed,  // the unpacker refused or failed: `unpack` says why
    noControl,     // the packet holds no readable CONTROL.DAT
    badControl,    // its CONTROL.DAT names no board: `control` says why
    workDirFailed, // a directory could not be made, cleared or renamed: `error`
};

struct [[nodiscard]] QwkUnpackResult {
    QwkUnpackStatus status = QwkUnpackStatus::done;
    UnpackResult unpack;
    ControlStatus control = ControlStatus::ok;
    int error = 0;
    std::string workDir; // done: the board's work directory, holding the packet's files

    bool ok() const { return status == QwkUnpackStatus::done; }
    explicit operator bool() const { return ok(); }
};

// Unpacks the packet at `packetPath` into its board's directory in `workRoot`.
QwkUnpackResult unpackQwkPacket(const std::string& packetPath, const std::string& workRoot,
                                const UnpackLimits& limits = {});

} // namespace olv::qwk
