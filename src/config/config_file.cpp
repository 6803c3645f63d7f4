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

bool writeLocked(int fd, std::span<const unsigned char> bytes) {
    FileLock lock(fd);
    return lock.held() && writeAll(fd, bytes);
}

// Reads the file under its lock; nothing when it cannot be opened, locked
// or read.
std::optional<std::vector<unsigned char>> readLockedFile(const std::string& path) {
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid()) {
        return std::nullopt;
    }
    FileLock lock(fd.get());
    std::vector<unsigned char> bytes;
    if (!lock.held() || !readUpTo(fd.get(), maxConfigFileSize, bytes)) {
        return std::nullopt;
    }
    return bytes;
}

ConfigLoad loadExisting(const std::string& path, std::string_view name, ConfigRecord& record) {
    std::optional<std::vector<unsigned char>> bytes = readLockedFile(path);
    if (!bytes) {
        return refuseUnreadable(name, record);
    }
    switch (decodeConfig(*bytes, record)) {
    case ConfigLayout::HeaderIncomplete:
        return refuseUnreadable(name, record);
    case ConfigLayout::OlderLayout:
        seedConfigDefaults(record, true);
        clearTrailer(record);
        saveConfig(record);
        break;
    case ConfigLayout::NoAddressList:
        seedConfigDefaults(record, true);
        break;
    case ConfigLayout::Truncated:
    case ConfigLayout::Complete:
        break;
    }
    return ConfigLoad::loaded;
}

// Creates the file with the directories and the name, so the name is taken;
// the directories dialog and its save write the rest.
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
    bool written = writeLocked(fd.get(), encodeConfigHeader(record));
    if (!fd.close() || !written) {
        ::unlink(path.c_str()); // a partial header would make the file unreadable later
    }
    return ConfigLoad::created;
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

ConfigSave saveConfig(const ConfigRecord& record) {
    if (record.savesRefused) {
        return ConfigSave::refused;
    }
    std::string_view directory = fieldText(record.mainDir);
    std::string_view name = fieldText(record.fileName);
    if (!isPlainFileName(name)) {
        return ConfigSave::refused;
    }
    // The path must fit a path field whole; a cut path would name some
    // other file.
    std::string path = joinPath(directory, name);
    if (path.size() >= configPathSize) {
        return ConfigSave::refused;
    }
    std::string target = resolveFilePath(path).value_or(path);
    if (!replaceFile(target, directory, name, encodeConfig(record))) {
        return ConfigSave::failed;
    }
    return ConfigSave::written;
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
