// Wildcard scans of one directory and name lookup in a scanned list.
#include "config/file_list.h"

#include "common/directory_search.h"
#include "common/join_path.h"
#include "common/letter_case.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <limits>
#include <system_error>

namespace olv {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t maxListCount = std::numeric_limits<std::uint16_t>::max();

// A pattern split at its last separator: the directory as written (with the
// separator, empty for the current directory) and the last component.
struct SplitPath {
    std::string_view directoryPrefix;
    std::string_view leaf;

    fs::path directory() const {
        if (directoryPrefix.empty()) {
            return fs::path(".");
        }
        return fs::path(std::string(directoryPrefix));
    }
};

SplitPath splitPath(std::string_view path) {
    std::size_t at = path.rfind(pathSeparator);
    if (at == std::string_view::npos) {
        return {{}, path};
    }
    return {path.substr(0, at + 1), path.substr(at + 1)};
}

// Calls `visit` with the name of every listable file of the directory that
// `accept` takes, until `visit` returns false or the directory ends. A
// directory that cannot be read simply ends the walk.
template <typename Accept, typename Visit>
void walkDirectory(const fs::path& directory, Accept accept, Visit visit) {
    std::error_code error;
    for (fs::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        std::string name = it->path().filename().string();
        if (isVisibleRegularFile(*it) && accept(name) && !visit(std::move(name))) {
            return;
        }
    }
}

FileList collectMatches(const SplitPath& split, std::size_t limit) {
    FileList list;
    if (limit == 0) {
        return list;
    }
    list.reserve(limit);
    walkDirectory(
        split.directory(),
        [&](const std::string& name) { return matchesWildcard(split.leaf, name); },
        [&](std::string name) {
            list.push_back(FileEntry{std::move(name)});
            return list.size() < limit;
        });
    return list;
}

std::size_t countMatches(const SplitPath& split) {
    std::size_t found = 0;
    walkDirectory(
        split.directory(),
        [&](const std::string& name) { return matchesWildcard(split.leaf, name); },
        [&](std::string) { return ++found < maxListCount; });
    return found;
}

} // namespace

bool matchesWildcard(std::string_view pattern, std::string_view name) {
    // Greedy matching that remembers the last "*" and retries from there:
    // linear in practice and never recursive, whatever the pattern.
    std::size_t p = 0, n = 0;
    std::size_t starAt = std::string_view::npos, resumeAt = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            resumeAt = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || foldCase(pattern[p]) == foldCase(name[n]))) {
            ++p;
            ++n;
        } else if (starAt != std::string_view::npos) {
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

FileList scanFiles(std::string_view pattern, bool fill, std::uint16_t& count) {
    SplitPath split = splitPath(pattern);
    std::size_t counted = countMatches(split);
    if (!fill || counted == 0) {
        count = static_cast<std::uint16_t>(counted);
        return {};
    }
    // The filling pass may find fewer files than were counted (or others):
    // the list holds what it found, and the count follows the list.
    FileList list = collectMatches(split, counted);
    count = static_cast<std::uint16_t>(list.size());
    return list;
}

int findFileEntry(const FileList& list, std::uint16_t count, std::string_view name) {
    std::size_t end = std::min<std::size_t>(count, list.size());
    for (std::size_t i = 0; i < end; ++i) {
        if (equalIgnoringCase(list[i].name, name)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace olv
