#include "common/directory_search.h"

#include "common/join_path.h"
#include "common/letter_case.h"

#include <system_error>

namespace olv {

namespace fs = std::filesystem;

bool isVisibleRegularFile(const fs::directory_entry& entry) {
    const std::string name = entry.path().filename().string();
    std::error_code error;
    return !name.empty() && name.front() != '.' && entry.is_regular_file(error);
}

namespace {

bool passes(const fs::directory_entry& entry, EntryFilter filter) {
    std::error_code error;
    switch (filter) {
    case EntryFilter::anyEntry:
        return true;
    case EntryFilter::visibleRegularFile:
        return isVisibleRegularFile(entry);
    case EntryFilter::regularFile:
        return entry.is_regular_file(error);
    }
    return false;
}

} // namespace

std::optional<std::string> findEntryIgnoringCase(const fs::path& directory, std::string_view name,
                                                 EntryFilter filter) {
    std::error_code error;
    for (fs::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        std::string entry = it->path().filename().string();
        if (equalIgnoringCase(entry, name) && passes(*it, filter)) {
            return entry;
        }
    }
    return std::nullopt;
}

std::optional<std::string> resolveFilePath(std::string_view path, EntryFilter filter) {
    const std::size_t at = path.rfind(pathSeparator);
    const std::string_view prefix = at == std::string_view::npos ? "" : path.substr(0, at + 1);
    const std::string_view leaf = path.substr(prefix.size());
    if (leaf.empty() || leaf == "." || leaf == "..") {
        return std::nullopt;
    }
    std::error_code error;
    if (fs::is_regular_file(fs::path(std::string(path)), error)) {
        return std::string(path);
    }
    const fs::path directory = prefix.empty() ? fs::path(".") : fs::path(std::string(prefix));
    std::optional<std::string> found = findEntryIgnoringCase(directory, leaf, filter);
    if (!found) {
        return std::nullopt;
    }
    return std::string(prefix) + *found;
}

} // namespace olv
