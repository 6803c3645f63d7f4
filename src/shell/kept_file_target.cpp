/*
 * Decides whether a path chosen for output may be written and words the sentences the user reads.
 * refusedTarget compares the path first with the message file on show, then with the
 * configuration's directories and the file names kept in them; an empty answer lets the write go
 * on. mayReplace asks before an existing file is replaced, and notWritten turns a failed write's
 * error into text.
 */
#include "shell/kept_file_target.h"

#include "common/failure_cause.h"
#include "config/file_list.h"
#include "engine/published_packet.h"
#include "resources/box_titles.h"
#include "shell/board_session_owner.h"

#include <cerrno>
#include <filesystem>

namespace olv {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view packetPattern = "u*@?.ZI?";
constexpr std::string_view messageFilePattern = "*.MSG";

bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    // Compares the files themselves, so two spellings of one path match. An error, such as a path
    // that does not exist yet, goes into ec and counts as not the same.
    return !a.empty() && !b.empty() && fs::equivalent(a, b, ec);
}

bool inDirectory(const fs::path& path, const char* directory) {
    // A bare name such as NOTES.TXT has no parent path, which sameFile would never match, so it is
    // taken to lie in the current directory.
    return sameFile(path.parent_path().empty() ? fs::path(".") : path.parent_path(),
                    fs::path(directory));
}

bool namedAs(const fs::path& path, std::string_view pattern) {
    return matchesWildcard(pattern, path.filename().string());
}

} // namespace

std::string refusedTarget(const std::string& path, const ConfigRecord* config,
                          std::string_view ownAddress) {
    const fs::path target(path);
    const std::string leftAlone = "; it is left as it is.";
    if (sameFile(target, boardMessageFileOnShow())) {
        return "The file " + path + " is the message file being read" + leftAlone;
    }
    // Without a configuration there are no directories to compare, so only the message file on
    // show is refused.
    if (config == nullptr) {
        return {};
    }
    const std::string replyName =
        fs::path(BoardSessionOwner::replyPath(config->zipDir.data(), ownAddress))
            .filename()
            .string();
    if (inDirectory(target, config->zipDir.data())) {
        // The published replies count only while boardRepliesPublished() is false. Both reply
        // checks come before the packet pattern, so a name that fits both gets the more exact
        // sentence.
        const ReplyPacket* packetReplies = boardRepliesPublished() ? nullptr : publishedReplies();
        if (packetReplies != nullptr && namedAs(target, packetReplies->fileName())) {
            return "The file " + path + " is the reply packet that your replies are saved in" +
                   leftAlone;
        }
        if (!replyName.empty() && namedAs(target, replyName)) {
            return "The file " + path + " is the reply file that your replies are saved in" +
                   leftAlone;
        }
        if (namedAs(target, packetPattern)) {
            return "The file " + path + " is a packet in the Zip/Pow directory" + leftAlone;
        }
    }
    if (inDirectory(target, config->workDir.data()) && namedAs(target, messageFilePattern)) {
        return "The file " + path + " is a message file in the work directory" + leftAlone;
    }
    return {};
}

bool mayReplace(HWND owner, const std::string& path) {
    std::error_code ec;
    // symlink_status looks at a link itself, so a link whose target is gone still counts as
    // existing and is asked about.
    if (!fs::exists(fs::symlink_status(path, ec))) {
        return true;
    }
    const std::string question = "The file " + path + " exists. Replace it?";
    return WinMessageBox(HWND_DESKTOP, owner, question.c_str(), titles::version, 0,
                         MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) == MBID_YES;
}

std::string notWritten(const std::string& path, int error) {
    if (error == EWOULDBLOCK) {
        return "The file " + path +
               " is held by Olvanta (as a reply file, a configuration or marks it has open), so "
               "it was not written. Nothing in it was changed.";
    }
    return "The file " + path + " could not be written: " + failureCause(error) +
           ". Nothing in it was changed.";
}

} // namespace olv
