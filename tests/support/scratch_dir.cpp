// Scratch directories for the tests.
#include "support/scratch_dir.h"

#include <stdexcept>
#include <stdlib.h>

namespace olv::test {

namespace fs = std::filesystem;

ScratchDir::ScratchDir() {
    std::string pattern = (fs::temp_directory_path() / "olv-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in the string itself, so path_ is taken only
    // once the call has succeeded.
    if (!::mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot make a scratch directory");
    }
    path_ = pattern;
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    // Gives the owner's rights back first: a test may have taken them from the directory, and
    // remove_all could then not empty it. Error codes keep the destructor from throwing.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

std::set<std::string> ScratchDir::names() const {
    std::set<std::string> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(path_)) {
        found.insert(entry.path().filename().string());
    }
    return found;
}

WorkingDirectory::WorkingDirectory(const fs::path& directory) : previous_(fs::current_path()) {
    fs::current_path(directory);
}

WorkingDirectory::~WorkingDirectory() {
    std::error_code ignored;
    // The error_code overload, since a destructor must not throw.
    fs::current_path(previous_, ignored);
}

} // namespace olv::test
