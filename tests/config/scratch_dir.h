// Test helpers: a scratch directory removed after the test, working inside
// it, and whole-file reads and writes.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace olv::test {

using Bytes = std::vector<unsigned char>;

class ScratchDir {
public:
    ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    ~ScratchDir();

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    // The names directly inside the directory, hidden ones included.
    std::set<std::string> names() const;

private:
    std::filesystem::path path_;
};

// Makes `directory` the working directory until the guard goes away.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::filesystem::path& directory);
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;
    ~WorkingDirectory();

private:
    std::filesystem::path previous_;
};

void writeFile(const std::string& path, const Bytes& bytes);
Bytes readFile(const std::string& path);

} // namespace olv::test
