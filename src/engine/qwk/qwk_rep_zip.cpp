/*
 * Reads the ZIP of a reply packet from memory into its .MSG and the entries beside it, and writes
 * such a set back to a file descriptor. readRepZip walks the archive once and gives up at the
 * first entry it cannot accept, so a caller gets either the whole content or just a status.
 * Unpacked bytes are counted against one budget that the entries share. writeRepZip puts the
 * message first and the others after it in their given order. libarchive's objects sit in
 * unique_ptrs with their own deleters, so early returns free them.
 */
#include "engine/qwk/qwk_rep_zip.h"

#include "common/letter_case.h"

#include <archive.h>
#include <archive_entry.h>
#include <cerrno>
#include <ctime>
#include <memory>

namespace olv::qwk {
namespace {

struct ReaderFree {
    void operator()(archive* a) const { archive_read_free(a); }
};
struct WriterFree {
    void operator()(archive* a) const { archive_write_free(a); }
};
struct EntryFree {
    void operator()(archive_entry* e) const { archive_entry_free(e); }
};

// The last component of an entry's path, "\" counting as a separator.
std::string_view baseName(std::string_view path) {
    // A path that ends in a separator has an empty last component: "a\b.msg" gives "b.msg", "a/"
    // gives "".
    const std::size_t cut = path.find_last_of("/\\");
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

// The entry's data, or false when it is damaged or the budget runs out.
RepZipStatus readData(archive* reader, std::uint64_t& budget, std::vector<unsigned char>& data) {
    unsigned char block[64 * 1024];
    for (;;) {
        const la_ssize_t got = archive_read_data(reader, block, sizeof block);
        if (got < 0) {
            return RepZipStatus::notZip;
        }
        if (got == 0) {
            return RepZipStatus::ok;
        }
        // Tested before the subtraction, because the unsigned budget would wrap around to a huge
        // value. With 100 bytes left, a block of 101 is refused and one of 100 leaves 0, after
        // which only empty entries pass.
        if (static_cast<std::uint64_t>(got) > budget) {
            return RepZipStatus::tooLarge;
        }
        budget -= static_cast<std::uint64_t>(got);
        data.insert(data.end(), block, block + got);
    }
}

// Starts from an empty RepZipRead, so entries collected before the failure are not handed out.
RepZipRead failed(RepZipStatus status) {
    RepZipRead read;
    read.status = status;
    return read;
}

bool writeEntry(archive* writer, std::string_view name, std::span<const unsigned char> bytes) {
    std::unique_ptr<archive_entry, EntryFree> entry(archive_entry_new());
    archive_entry_set_pathname(entry.get(), std::string(name).c_str());
    archive_entry_set_filetype(entry.get(), AE_IFREG);
    archive_entry_set_perm(entry.get(), 0644);
    // The header goes out before the data, so the size is set here and the write below has to
    // deliver exactly that many bytes.
    archive_entry_set_size(entry.get(), static_cast<la_int64_t>(bytes.size()));
    archive_entry_set_mtime(entry.get(), std::time(nullptr), 0);
    if (archive_write_header(writer, entry.get()) != ARCHIVE_OK) {
        return false;
    }
    // An empty entry is complete with its header. A short count and a negative error code both
    // fail the comparison.
    return bytes.empty() || archive_write_data(writer, bytes.data(), bytes.size()) ==
                                static_cast<la_ssize_t>(bytes.size());
}

} // namespace

RepZipRead readRepZip(std::span<const unsigned char> zip, std::string_view msgName,
                      std::uint64_t cap) {
    std::unique_ptr<archive, ReaderFree> reader(archive_read_new());
    archive_read_support_format_zip(reader.get());
    if (archive_read_open_memory(reader.get(), zip.data(), zip.size()) != ARCHIVE_OK) {
        return failed(RepZipStatus::notZip);
    }
    RepZipRead read;
    bool found = false;
    std::uint64_t budget = cap;
    for (;;) {
        archive_entry* entry = nullptr;
        const int next = archive_read_next_header(reader.get(), &entry);
        if (next == ARCHIVE_EOF) {
            break;
        }
        // ARCHIVE_WARN still delivers a usable entry; the remaining codes end the read.
        if (next != ARCHIVE_OK && next != ARCHIVE_WARN) {
            return failed(RepZipStatus::notZip);
        }
        const char* path = archive_entry_pathname(entry);
        const mode_t type = archive_entry_filetype(entry);
        if (type == AE_IFDIR) {
            continue;
        }
        // A hard link can carry the type of a regular file, so the link targets are asked for as
        // well as the type.
        if (path == nullptr || type != AE_IFREG || archive_entry_hardlink(entry) != nullptr ||
            archive_entry_symlink(entry) != nullptr) {
            return failed(RepZipStatus::refusedEntry);
        }
        const std::string_view base = baseName(path);
        const bool isMessage = equalIgnoringCase(base, msgName);
        // Only the last component counts, so "X.MSG" and "sub/x.msg" are the same name here and
        // the second one refuses the packet.
        if (isMessage && found) {
            return failed(RepZipStatus::refusedEntry);
        }
        // Unpacked before the name decides anything, so an entry that is then left out still
        // counts against the budget.
        std::vector<unsigned char> data;
        if (const RepZipStatus status = readData(reader.get(), budget, data);
            status != RepZipStatus::ok) {
            return failed(status);
        }
        if (isMessage) {
            found = true;
            read.message = std::move(data);
        } else if (!base.empty()) {
            // The directory part of the path is gone from here on, so two entries of the same name
            // can stand side by side.
            read.others.emplace_back(std::string(base), std::move(data));
        }
    }
    return found ? read : failed(RepZipStatus::noMessageFile);
}

bool writeRepZip(int fd, std::string_view msgName, std::span<const unsigned char> message,
                 const ZipEntries& others) {
    std::unique_ptr<archive, WriterFree> writer(archive_write_new());
    archive_write_set_format_zip(writer.get());
    // One byte as the last block's size means that the end of the archive is not padded.
    archive_write_set_bytes_in_last_block(writer.get(), 1);
    bool written = archive_write_open_fd(writer.get(), fd) == ARCHIVE_OK &&
                   writeEntry(writer.get(), msgName, message);
    for (const auto& [name, bytes] : others) {
        written = written && writeEntry(writer.get(), name, bytes);
    }
    // The close stands first so that it runs even after a failure. It writes the ZIP's central
    // directory, without which the entries written so far are no complete archive.
    written = archive_write_close(writer.get()) == ARCHIVE_OK && written;
    if (!written) {
        const int error = archive_errno(writer.get());
        // libarchive also has codes of its own that are not errno values, such as -1; those become
        // EIO.
        errno = error > 0 ? error : EIO;
    }
    return written;
}

} // namespace olv::qwk
