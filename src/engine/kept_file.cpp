/*
 * Builds the complete new contents in memory and hands them to replaceFile; an append reads the
 * old bytes first and writes old and new together, so the target is not extended in place.
 */
#include "engine/kept_file.h"

#include "common/replace_file.h"
#include "common/write_result.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace olv {
namespace {

// The file's bytes; false with errno set when it exists but cannot be read.
bool readExisting(const std::string& path, std::string& bytes) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        // A file that is not there yet counts as empty, so appending to it creates it.
        return true;
    }
    // Cleared so that an errno left by an earlier call is not reported for this open.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace

KeptFileWrite writeKeptFile(const std::string& path, std::string_view bytes, KeptEncoding encoding,
                            ExistingFile existing) {
    std::string whole(bytes);
    if (existing == ExistingFile::append) {
        std::string old;
        if (!readExisting(path, old)) {
            return {false, WriteResult::lastError().error};
        }
        whole = appendedBytes(old, bytes, lineEndOf(encoding));
    }
    const std::filesystem::path target(path);
    std::string directory = target.parent_path().string();
    // A bare name such as `kept.txt` has no parent path; the current directory stands in.
    if (directory.empty()) {
        directory = ".";
    }
    const auto* data = reinterpret_cast<const unsigned char*>(whole.data());
    if (const WriteResult replaced =
            replaceFile(path, directory, target.filename().string(), {data, whole.size()});
        !replaced) {
        return {false, replaced.error};
    }
    return {true, 0};
}

} // namespace olv
