/*
 * Groups a directory's regular files under a case-folded key, so one map lookup finds every
 * spelling of a name. read fills the map and sorts each group, and nameFor and twinsOf answer from
 * it. keepOnly changes the map alone, not the disk, so twinsOf must be asked before it, while the
 * other spellings are still listed.
 */
#include "engine/packet/work_directory_names.h"

#include "common/letter_case.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <iterator>
#include <memory>
#include <sys/stat.h>

namespace olv {
namespace {

struct DirectoryClose {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

std::string folded(std::string_view name) {
    std::string key(name);
    std::ranges::transform(key, key.begin(), foldCase);
    return key;
}

// Asks the file system only where the directory does not say, or for a link.
bool isRegularFile(DIR* dir, const dirent& entry) {
    if (entry.d_type != DT_UNKNOWN && entry.d_type != DT_LNK) {
        return entry.d_type == DT_REG;
    }
    struct stat info {};
    // With flags 0 a link is followed and its target judged; a dangling link fails here and is
    // left out.
    return ::fstatat(::dirfd(dir), entry.d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
}

} // namespace

std::optional<WorkDirectoryNames> WorkDirectoryNames::read(const std::string& dir, int& error) {
    const std::unique_ptr<DIR, DirectoryClose> stream(::opendir(dir.c_str()));
    if (!stream) {
        error = errno;
        return std::nullopt;
    }
    WorkDirectoryNames names;
    for (;;) {
        // readdir returns null both at the end and on failure, and only a failure sets errno. It
        // is cleared on each pass because a failed fstatat may have left it set.
        errno = 0;
        const dirent* entry = ::readdir(stream.get());
        if (entry == nullptr) {
            break;
        }
        if (isRegularFile(stream.get(), *entry)) {
            names.byFoldedName_[folded(entry->d_name)].emplace_back(entry->d_name);
        }
    }
    if (errno != 0) {
        error = errno;
        return std::nullopt;
    }
    // readdir promises no order; sorting fixes which spelling nameFor takes from the front:
    // MAIL.MSG before Mail.msg, as 'A' sorts below 'a'.
    for (auto& [key, spellings] : names.byFoldedName_) {
        std::ranges::sort(spellings);
    }
    return names;
}

std::string WorkDirectoryNames::nameFor(std::string_view base) const {
    const auto found = byFoldedName_.find(folded(base));
    if (found == byFoldedName_.end()) {
        return std::string(base);
    }
    const std::vector<std::string>& spellings = found->second;
    return std::ranges::find(spellings, base) != spellings.end() ? std::string(base)
                                                                 : spellings.front();
}

std::vector<std::string> WorkDirectoryNames::twinsOf(std::string_view name) const {
    std::vector<std::string> twins;
    if (const auto found = byFoldedName_.find(folded(name)); found != byFoldedName_.end()) {
        std::ranges::copy_if(found->second, std::back_inserter(twins),
                             [&](const std::string& other) { return other != name; });
    }
    return twins;
}

void WorkDirectoryNames::keepOnly(const std::string& name) {
    // Creates the group when the name is new.
    byFoldedName_[folded(name)] = {name};
}

} // namespace olv
