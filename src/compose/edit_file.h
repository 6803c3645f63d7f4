// The private temporary file an external editor works on: created in the
// temporary directory, readable and writable by the user alone, and removed
// when its owner goes unless it is kept (for a text that could not be taken
// back, so that nothing written in the editor is lost).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace olv {

// Larger than any text the editor takes, so that a file past it is told
// rather than read.
inline constexpr std::size_t editFileLimit = 1 << 20;

class EditFile {
public:
    // Writes `bytes` into a new file; error() is not 0 when that failed.
    explicit EditFile(std::string_view bytes);
    ~EditFile();
    EditFile(const EditFile&) = delete;
    EditFile& operator=(const EditFile&) = delete;

    int error() const { return error_; }
    const std::string& path() const { return path_; }

    // The bytes the editor left: nothing when the file cannot be read or is
    // not a regular file (error() then says why), or holds more than
    // editFileLimit bytes (error() EFBIG).
    std::optional<std::string> read();

    void keep() { kept_ = true; }

private:
    std::string path_;
    int error_ = 0;
    bool kept_ = false;
};

} // namespace olv
