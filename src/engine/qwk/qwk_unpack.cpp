/*
 * Turns a packet file into a board's work directory in stages: unpack into a staging directory,
 * read the BBSID from the CONTROL.DAT found there, then swap the staging directory for the board's
 * old one. unpackQwkPacket runs them in this order and stops at the first that fails, as each
 * needs what the one before left on disk. Failures travel as a QwkUnpackResult or an errno value,
 * and those after the staging directory is made share one clean-up at the end.
 */
#include "engine/qwk/qwk_unpack.h"

#include "common/directory_search.h"
#include "common/join_path.h"
#include "common/letter_case.h"
#include "engine/qwk/qwk_file_read.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace olv::qwk {
namespace {

constexpr std::uint64_t controlCap = std::uint64_t{64} << 20;

QwkUnpackResult failedWith(QwkUnpackStatus status, int error = 0) {
    QwkUnpackResult result;
    result.status = status;
    result.error = error;
    return result;
}

// Removes a directory the unpacker filled: its plain files and links (it
// makes nothing else) and then itself. Anything else inside, such as a
// directory a user put there, is left alone and the removal fails; 0 or the
// errno.
int removeUnpackedDirectory(const std::string& dir) {
    std::error_code error;
    // Gathered first and removed afterwards, since unlinking during the walk would leave it open
    // which entries the iterator still gives.
    std::vector<std::filesystem::path> names;
    for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end;
         it.increment(error)) {
        // Looks at a link itself, so a link to a directory is unlinked like a file and its target
        // is not touched.
        const std::filesystem::file_status status = it->symlink_status(error);
        if (!error &&
            (std::filesystem::is_regular_file(status) || std::filesystem::is_symlink(status))) {
            names.push_back(it->path());
        }
    }
    if (error) {
        return error.value();
    }
    for (const std::filesystem::path& name : names) {
        // A name that is already gone counts as removed.
        if (::unlink(name.c_str()) != 0 && errno != ENOENT) {
            return errno;
        }
    }
    // rmdir takes only an empty directory, so an entry not gathered above makes it fail.
    return ::rmdir(dir.c_str()) == 0 ? 0 : errno;
}

// A fresh hidden directory in `workRoot`, or empty with errno set.
std::string freshStagingDirectory(const std::string& workRoot) {
    std::string pattern = joinPath(workRoot, ".QWK-XXXXXX");
    // mkdtemp writes the chosen name over the six X's, so it needs a writable copy that ends in
    // NUL.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) {
        return {};
    }
    return name.data();
}

// The board CONTROL.DAT in `dir` names, or why not.
QwkUnpackResult boardOf(const std::string& dir, std::string& bbsId) {
    const std::optional<std::string> name =
        findEntryIgnoringCase(dir, "CONTROL.DAT", EntryFilter::regularFile);
    if (!name) {
        return failedWith(QwkUnpackStatus::noControl, ENOENT);
    }
    const FileRead read = readCappedFile(joinPath(dir, *name), controlCap);
    if (read.status != FileReadStatus::ok) {
        return failedWith(QwkUnpackStatus::noControl, read.error);
    }
    const ControlRead control =
        readControl({reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()});
    if (control.status != ControlStatus::ok) {
        QwkUnpackResult bad = failedWith(QwkUnpackStatus::badControl);
        bad.control = control.status;
        return bad;
    }
    bbsId = control.control.bbsId;
    // The default status is done, which here only tells the caller to go on; workDir is still
    // empty.
    return {};
}

// The staging directory takes the board directory's place.
int putInPlace(const std::string& staging, const std::string& target) {
    struct stat status {};
    // lstat does not follow links: a link in the board directory's place gives ENOTDIR, even if it
    // leads to a directory. With nothing there, the rename follows at once.
    if (::lstat(target.c_str(), &status) == 0) {
        if (!S_ISDIR(status.st_mode)) {
            return ENOTDIR;
        }
        if (const int error = removeUnpackedDirectory(target); error != 0) {
            return error;
        }
    }
    return std::rename(staging.c_str(), target.c_str()) == 0 ? 0 : errno;
}

} // namespace

bool isQwkPacketName(std::string_view name) {
    // At least one character must stand before the dot: "A.QWK" passes, ".QWK" does not. The size
    // test comes first, as the index would wrap round on a shorter name.
    if (name.size() < 5 || name[name.size() - 4] != '.') {
        return false;
    }
    const std::string_view extension = name.substr(name.size() - 3);
    return equalIgnoringCase(extension, "QWK") ||
           (equalIgnoringCase(extension.substr(0, 2), "QW") && extension[2] >= '0' &&
            extension[2] <= '9');
}

std::string boardWorkDirName(std::string_view bbsId) {
    return "QWK-" + std::string(bbsId);
}

QwkUnpackResult unpackQwkPacket(const std::string& packetPath, const std::string& workRoot,
                                const UnpackLimits& limits) {
    const std::string staging = freshStagingDirectory(workRoot);
    if (staging.empty()) {
        return failedWith(QwkUnpackStatus::workDirFailed, errno);
    }
    const std::array<std::string, 4> args = {"pkunzip", "-o", packetPath, staging};
    QwkUnpackResult result;
    result.unpack = runUnpackCommand(args, limits);
    std::string bbsId;
    if (!result.unpack.succeeded()) {
        result.status = QwkUnpackStatus::unpackFailed;
    } else if (QwkUnpackResult board = boardOf(staging, bbsId); !board) {
        // Replaces the whole result, so the unpacker's report in `unpack` goes back to its
        // default.
        result = std::move(board);
    } else {
        const std::string target = joinPath(workRoot, boardWorkDirName(bbsId));
        if (const int error = putInPlace(staging, target); error != 0) {
            result = failedWith(QwkUnpackStatus::workDirFailed, error);
        } else {
            result.workDir = target;
            return result;
        }
    }
    // Only failures get here; after success the staging name no longer exists. The outcome is
    // dropped so that the result keeps the first cause.
    static_cast<void>(removeUnpackedDirectory(staging));
    return result;
}

} // namespace olv::qwk
