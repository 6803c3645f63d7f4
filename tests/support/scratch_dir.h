// Test helpers shared by the subsystems' tests: a scratch directory removed
// after the test, and working inside a directory for a while.
#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace olv::test {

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

} // namespace olv::test
