/*
 * Finds one file in a ZIP packet by its base name and returns its first bytes from memory. Entries
 * are visited in archive order and the first match ends the search, so later entries are not
 * looked at.
 */
#include "engine/boards/zip_entry_start.h"

#include "common/letter_case.h"

#include <archive.h>
#include <archive_entry.h>
#include <memory>

namespace olv {
namespace {

// Lets unique_ptr release the reader on every way out, early returns included.
struct FreeArchive {
    void operator()(archive* reader) const { archive_read_free(reader); }
};

std::string_view baseName(std::string_view path) {
    // Either separator ends a directory part, so "DIR\A.DAT" and "DIR/A.DAT" both give "A.DAT".
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string readUpTo(archive* reader, std::size_t most) {
    std::string bytes(most, '\0');
    std::size_t got = 0;
    // One call may deliver less than asked, so reading goes on until the limit or the entry's end.
    while (got < most) {
        const la_ssize_t n = archive_read_data(reader, bytes.data() + got, most - got);
        if (n <= 0) {
            break; // a damaged entry gives what was read before the damage
        }
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

} // namespace

std::optional<std::string> readZipEntryStart(const std::string& packet, std::string_view name,
                                             std::size_t most) {
    const std::unique_ptr<archive, FreeArchive> reader(archive_read_new());
    if (!reader || archive_read_support_format_zip(reader.get()) != ARCHIVE_OK ||
        archive_read_open_filename(reader.get(), packet.c_str(), 16384) != ARCHIVE_OK) {
        return std::nullopt;
    }
    archive_entry* entry = nullptr;
    while (archive_read_next_header(reader.get(), &entry) == ARCHIVE_OK) {
        const char* path = archive_entry_pathname(entry);
        if (path != nullptr && archive_entry_filetype(entry) == AE_IFREG &&
            equalIgnoringCase(baseName(path), name)) {
            return readUpTo(reader.get(), most);
        }
    }
    return std::nullopt;
}

} // namespace olv
