// Loading and saving configuration files, and the defaults of a new one.
#include "config/config_file.h"

#include "common/directory_search.h"
#include "common/field_text.h"
#include "common/file_lock.h"
#include "common/file_name.h"
#include "common/join_path.h"
#include "common/replace_file.h"
#include "common/unique_fd.h"
#include "config/config_layout.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace olv {
namespace {

std::unique_ptr<EntryNode> buildList(std::span<const std::string_view> texts) {
    std::unique_ptr<EntryNode> head;
    std::unique_ptr<EntryNode>* tail = &head;
    for (std::string_view text : texts) {
        *tail = std::make_unique<EntryNode>();
        setFieldText((*tail)->text, text);
        tail = &(*tail)->next;
    }
    return head;
}

void clearTrailer(ConfigRecord& record) {
    record.reservedWord = 0;
    record.reservedLong = 0;
    record.reservedText1.fill('\0');
    record.reservedText2.fill('\0');
    record.reservedText3.fill('\0');
}

// Every field back to that of a fresh record, the lists released.
void clearRecord(ConfigRecord& record) {
    freeConfigLists(record);
    record.tagCount = 0;
    record.addressCount = 0;
    for (auto* field : {&record.mainDir, &record.workDir, &record.zipDir, &record.fileName}) {
        field->fill('\0');
    }
    clearTrailer(record);
    record.savesRefused = false;
    record.hold = ConfigHold{};
}

// The directories and lists of a new configuration named `name`.
void setNewConfigDefaults(ConfigRecord& record, std::string_view name) {
    std::error_code error;
    std::string current = std::filesystem::current_path(error).string();
    setFieldText(record.mainDir, current);
    setFieldText(record.workDir, current + pathSeparator + "WORKDIRS");
    setFieldText(record.zipDir, current + pathSeparator + "OUTBOUND");
    setFieldText(record.fileName, name);
    seedConfigDefaults(record, false);
    clearTrailer(record);
}

// Stands in for a file that exists but could not be read: the program gets
// a usable configuration, and the file keeps what it holds because saves
// from this record are refused.
ConfigLoad refuseUnreadable(std::string_view name, ConfigRecord& record) {
    clearRecord(record);
    setNewConfigDefaults(record, name);
    record.savesRefused = true;
    return ConfigLoad::unreadable;
}

bool readUpTo(int fd, std::size_t limit, std::vector<unsigned char>& bytes) {
    constexpr std::size_t chunk = 64 * 1024;
    while (bytes.size() < limit) {
        std::size_t at = bytes.size();
        bytes.resize(std::min(limit, at + chunk));
        ssize_t got = ::read(fd, bytes.data() + at, bytes.size() - at);
        if (got < 0 && errno == EINTR) {
            bytes.resize(at);
            continue;
        }
        bytes.resize(at + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
        if (got <= 0) {
            return got == 0;
        }
    }
    return true;
}

// The file's identity, to tell a file saved by another copy from the one
// that was loaded.
void noteIdentity(ConfigHold& hold, int fd) {
    struct stat status {};
    if (::fstat(fd, &status) == 0) {
        hold.device = status.st_dev;
        hold.inode = status.st_ino;
    }
}

bool sameFile(const ConfigHold& hold, int fd) {
    struct stat status {};
    return ::fstat(fd, &status) == 0 && status.st_dev == hold.device && status.st_ino == hold.inode;
}

// Keeps the open file in the hold, locked; when another copy holds its lock,
// only its identity is kept, so a later save can tell whether that copy
// saved it meanwhile.
void holdOrNote(ConfigHold& hold, UniqueFd fd, int locked) {
    noteIdentity(hold, fd.get());
    hold.elsewhere = locked == EWOULDBLOCK;
    hold.file = hold.elsewhere ? UniqueFd() : std::move(fd);
}

ConfigLoad loadExisting(const std::string& path, std::string_view name, ConfigRecord& record) {
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    // Another copy replaces the file only by a rename, so it can be read
    // whole while that copy holds it.
    const int locked = fd.valid() ? lockWhileOpen(fd.get()) : errno;
    std::vector<unsigned char> bytes;
    if ((locked != 0 && locked != EWOULDBLOCK) || !readUpTo(fd.get(), maxConfigFileSize, bytes)) {
        return refuseUnreadable(name, record);
    }
    const ConfigLayout layout = decodeConfig(bytes, record);
    if (layout == ConfigLayout::HeaderIncomplete) {
        return refuseUnreadable(name, record);
    }
    holdOrNote(record.hold, std::move(fd), locked);
    if (layout == ConfigLayout::OlderLayout) {
        seedConfigDefaults(record, true);
        clearTrailer(record);
        static_cast<void>(
            saveConfig(record)); // converted now when it can be, else at the next save
    } else if (layout == ConfigLayout::NoAddressList) {
        seedConfigDefaults(record, true);
    }
    return record.hold.elsewhere ? ConfigLoad::heldElsewhere : ConfigLoad::loaded;
}

// Creates the file with the directories and the name, so the name is taken;
// the directories dialog and its save write the rest. The new file is held
// from the start.
ConfigLoad createNew(std::string_view name, ConfigRecord& record) {
    setNewConfigDefaults(record, name);
    std::string path(name);
    UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (!fd.valid()) {
        // Something of that name appeared after the test, or a directory
        // holds the name: it is not ours to replace.
        bool nameTaken = errno == EEXIST;
        record.savesRefused = nameTaken;
        return nameTaken ? ConfigLoad::unreadable : ConfigLoad::created;
    }
    const int locked = lockWhileOpen(fd.get());
    if (locked != 0 || !writeAll(fd.get(), encodeConfigHeader(record))) {
        ::unlink(path.c_str()); // a partial header would make the file unreadable later
        return ConfigLoad::created;
    }
    holdOrNote(record.hold, std::move(fd), locked);
    return ConfigLoad::created;
}

// A file that another copy held at load may be saved once that copy has
// let go of it, if it is still the file that was loaded.
ConfigSave takeBackHold(ConfigHold& hold, const std::string& target) {
    UniqueFd fd(::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid()) {
        return ConfigSave::refusedChangedElsewhere;
    }
    const int locked = lockWhileOpen(fd.get());
    if (locked == EWOULDBLOCK) {
        return ConfigSave::refusedHeldElsewhere;
    }
    if (locked != 0 || !sameFile(hold, fd.get())) {
        return ConfigSave::refusedChangedElsewhere;
    }
    hold.file = std::move(fd);
    hold.elsewhere = false;
    return ConfigSave::written;
}

// Whether the record holds the lock of the file at `target`.
TargetLock lockOf(const ConfigHold& hold, const std::string& target) {
    UniqueFd fd(::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    const bool held = hold.file.valid() && fd.valid() && sameFile(hold, fd.get());
    return held ? TargetLock::heldByCaller : TargetLock::take;
}

// After a save the record holds the new file in place of the old one.
void holdSaved(ConfigHold& hold, const std::string& target) {
    UniqueFd fd(::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    hold.file = UniqueFd();
    if (fd.valid()) {
        const int locked = lockWhileOpen(fd.get());
        holdOrNote(hold, std::move(fd), locked);
    }
}

} // namespace

ConfigLoad loadConfig(std::string_view name, ConfigRecord& record) {
    clearRecord(record);
    std::optional<std::string> existing = resolveFilePath(name);
    if (existing) {
        return loadExisting(*existing, name, record);
    }
    return createNew(name, record);
}

ConfigSave saveRefusal(const ConfigRecord& record) {
    if (record.savesRefused) {
        return ConfigSave::refusedUnreadable;
    }
    if (!isPlainFileName(fieldText(record.fileName))) {
        return ConfigSave::refusedName;
    }
    // The path must fit a path field whole; a cut path would name some
    // other file.
    if (joinPath(fieldText(record.mainDir), fieldText(record.fileName)).size() >= configPathSize) {
        return ConfigSave::refusedPathLength;
    }
    return ConfigSave::written;
}

ConfigSaveResult saveConfig(ConfigRecord& record) {
    if (const ConfigSave refusal = saveRefusal(record); refusal != ConfigSave::written) {
        return {refusal};
    }
    std::string_view directory = fieldText(record.mainDir);
    std::string_view name = fieldText(record.fileName);
    std::string path = joinPath(directory, name);
    std::string target = resolveFilePath(path).value_or(path);
    if (record.hold.elsewhere) {
        if (const ConfigSave taken = takeBackHold(record.hold, target);
            taken != ConfigSave::written) {
            return {taken};
        }
    }
    const WriteResult written =
        replaceFile(target, directory, name, encodeConfig(record), lockOf(record.hold, target));
    if (!written) {
        return {ConfigSave::failed, written.error};
    }
    holdSaved(record.hold, target);
    return {};
}

void seedConfigDefaults(ConfigRecord& record, bool addressesOnly) {
    if (!addressesOnly) {
        releaseEntryList(record.tagList);
        record.tagList = buildList(defaultTagLines);
        record.tagCount = static_cast<std::uint16_t>(defaultTagLines.size());
    }
    releaseEntryList(record.addressList);
    record.addressList = buildList(defaultAddresses);
    record.addressCount = static_cast<std::uint16_t>(defaultAddresses.size());
}

void freeConfigLists(ConfigRecord& record) {
    releaseEntryList(record.tagList);
    releaseEntryList(record.addressList);
}

} // namespace olv
