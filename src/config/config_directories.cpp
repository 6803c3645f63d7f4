/*
 * Collects the directory settings of the *.cfg files and gives a configuration directories of its
 * own when it shares one with another. readConfigDirectories() decodes only the start of each
 * file; its result is meant for proposeOwnDirectories(), which changes the record in memory and
 * writes no file.
 */
#include "config/config_directories.h"

#include "common/field_text.h"
#include "common/join_path.h"
#include "common/letter_case.h"
#include "common/own_file.h"
#include "config/config_layout.h"
#include "config/file_list.h"

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace olv {
namespace {

// The directories sit in the first bytes; the lists after them are not needed.
std::vector<unsigned char> readHeaderBytes(const std::string& name) {
    std::vector<unsigned char> bytes(configHeaderSize);
    OwnFile file = openOwnFile(name, O_RDONLY);
    if (file.wrongKind() || !file.fd.valid()) {
        return {};
    }
    std::size_t got = 0;
    // read() may deliver less than asked, so it is repeated until the header is full. An
    // interrupted call is retried; an end of file or an error leaves a shorter result for
    // decodeConfig() to judge.
    while (got < bytes.size()) {
        const ssize_t n = ::read(file.fd.get(), bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

bool usedElsewhere(const ConfigRecord& record, const std::vector<ConfigDirectories>& others) {
    const std::string_view own = record.fileName.data();
    return std::any_of(others.begin(), others.end(), [&](const ConfigDirectories& other) {
        // The record's own file is skipped, whatever the case of its name, or it would clash with
        // itself. Sharing either directory is enough.
        return !equalIgnoringCase(other.fileName, own) &&
               (other.zipDir == record.zipDir.data() || other.workDir == record.workDir.data());
    });
}

std::string stemOf(std::string_view fileName) {
    // Cuts at the last dot: "a.b.cfg" gives "a.b", a name without a dot stays whole, and ".cfg"
    // gives an empty stem, which proposeOwnDirectories() leaves alone.
    return std::string(fileName.substr(0, fileName.rfind('.')));
}

} // namespace

std::vector<ConfigDirectories> readConfigDirectories() {
    std::uint16_t count = 0;
    const FileList files = scanFiles("*.cfg", true, count);
    std::vector<ConfigDirectories> found;
    for (const FileEntry& file : files) {
        ConfigRecord record;
        if (decodeConfig(readHeaderBytes(file.name), record) == ConfigLayout::HeaderIncomplete) {
            continue;
        }
        found.push_back(
            {file.name, record.mainDir.data(), record.workDir.data(), record.zipDir.data()});
    }
    return found;
}

} // namespace olv

namespace olv {

void proposeOwnDirectories(ConfigRecord& record, const std::vector<ConfigDirectories>& others) {
    const std::string name = stemOf(record.fileName.data());
    if (name.empty() || !usedElsewhere(record, others)) {
        return;
    }
    // Both directories move even if only one is shared: for home.cfg, "work" and "zip" become the
    // subdirectories "home" within each.
    setFieldText(record.workDir, joinPath(record.workDir.data(), name));
    setFieldText(record.zipDir, joinPath(record.zipDir.data(), name));
}

} // namespace olv
