/*
 * Tells packet and message files apart by name alone, and lists the files of a directory that pass
 * one such test, newest first. The name tests have the signature datedFiles expects, so each can
 * be handed to it directly.
 */
#include "engine/boards/packet_names.h"

#include "common/directory_search.h"
#include "common/letter_case.h"

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

namespace olv {
namespace {

bool endsWithIgnoringCase(std::string_view name, std::string_view end) {
    return name.size() >= end.size() &&
           equalIgnoringCase(name.substr(name.size() - end.size()), end);
}

std::int64_t modifiedTime(const std::filesystem::path& path) {
    struct stat status {};
    // A file whose time cannot be read stays in the list with time 0, behind those with later
    // times.
    return ::stat(path.c_str(), &status) == 0 ? status.st_mtim.tv_sec : 0;
}

} // namespace

bool isBoardPacketName(std::string_view name) {
    // u, at least nothing, @, one character, ".ZI", one character.
    if (name.size() < 7 || (name.front() != 'u' && name.front() != 'U')) {
        return false;
    }
    const std::string_view tail = name.substr(name.size() - 6);
    return tail[0] == '@' && equalIgnoringCase(tail.substr(2, 3), ".ZI");
}

bool isQwkPacketName(std::string_view name) {
    if (endsWithIgnoringCase(name, ".QWK")) {
        return name.size() > 4;
    }
    // The last character is set aside for the digit test: "A.QW3" is checked as "A.QW" and then
    // "3".
    if (name.size() < 5 || !endsWithIgnoringCase(name.substr(0, name.size() - 1), ".QW")) {
        return false;
    }
    return name.back() >= '0' && name.back() <= '9';
}

bool isMessageFileName(std::string_view name) {
    return name.size() > 4 && endsWithIgnoringCase(name, ".MSG");
}

std::vector<DatedFile> datedFiles(const std::string& directory, bool (*wanted)(std::string_view)) {
    std::vector<DatedFile> files;
    std::error_code error;
    std::filesystem::directory_iterator entries(directory.empty() ? "." : directory, error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::string name = entries->path().filename().string();
        if (wanted(name) && isVisibleRegularFile(*entries)) {
            files.push_back({name, modifiedTime(entries->path())});
        }
    }
    std::sort(files.begin(), files.end(), [](const DatedFile& a, const DatedFile& b) {
        // The name settles equal times, so the order does not depend on how the directory delivers
        // its files.
        return a.modified != b.modified ? a.modified > b.modified : a.name < b.name;
    });
    return files;
}

} // namespace olv
