/*
 * Matches names by listing directories and comparing entries, since a lookup by the file system
 * itself may depend on letter case. Both path lookups first try the path as given and scan only
 * when that finds nothing. In a scan, a directory that cannot be read counts as one without a
 * match.
 */
#include "common/directory_search.h"

#include "common/join_path.h"
#include "common/letter_case.h"

#include <algorithm>
#include <system_error>

namespace olv {

namespace fs = std::filesystem;

bool isVisibleRegularFile(const fs::directory_entry& entry) {
    const std::string name = entry.path().filename().string();
    std::error_code error;
    // The type test follows symbolic links, so a link to a regular file passes and a dangling one
    // does not.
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
    // A failed open or increment ends the loop without throwing.
    for (fs::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        std::string entry = it->path().filename().string();
        // An entry with the right name but the wrong type does not end the search: a directory
        // "mail.msg" is passed over and a file "MAIL.MSG" after it can still match.
        if (equalIgnoringCase(entry, name) && passes(*it, filter)) {
            return entry;
        }
    }
    return std::nullopt;
}

std::optional<std::string> resolveFilePath(std::string_view path, EntryFilter filter) {
    const std::size_t at = path.rfind(pathSeparator);
    // The prefix keeps its separator, so "A/B.TXT" splits into "A/" and "B.TXT" and the found name
    // can be appended directly. Only the last component is matched ignoring case; the prefix is
    // used as typed.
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

std::optional<std::string> findPathEntry(std::string_view path) {
    std::error_code error;
    if (path.empty()) {
        return std::nullopt;
    }
    if (fs::exists(fs::path(std::string(path)), error)) {
        return std::string(path);
    }

    // The loop skips empty components, so the root has to be put in first or an absolute path
    // would turn relative. "/Mail//IN" grows as "/", "/mail", "/mail/in" when the disk has
    // lower-case names.
    std::string resolved = path.front() == pathSeparator ? std::string(1, pathSeparator) : "";
    for (std::size_t start = 0; start < path.size();) {
        const std::size_t end = std::min(path.find(pathSeparator, start), path.size());
        const std::string_view component = path.substr(start, end - start);
        start = end + 1;
        if (component.empty()) {
            continue;
        }
        if (!resolved.empty() && resolved.back() != pathSeparator) {
            resolved.push_back(pathSeparator);
        }
        const fs::path directory = resolved.empty() ? fs::path(".") : fs::path(resolved);
        std::optional<std::string> name;
        // Directory iteration never delivers these two names, so a search for them would fail.
        if (component == "." || component == "..") {
            name = std::string(component);
        } else {
            name = findEntryIgnoringCase(directory, component);
        }
        if (!name) {
            return std::nullopt;
        }
        resolved += *name;
    }
    // "." and ".." were appended without a look at the disk, so a path such as "FILE/.." can get
    // this far and still not exist.
    if (!fs::exists(fs::path(resolved), error)) {
        return std::nullopt;
    }
    return resolved;
}

void createPath(std::string_view path) {
    std::error_code ignored;
    // Starting at 1 keeps a leading separator from giving an empty prefix: "/a/b" creates "/a",
    // then "/a/b" after the loop.
    for (std::size_t at = path.find(pathSeparator, 1); at != std::string_view::npos;
         at = path.find(pathSeparator, at + 1)) {
        fs::create_directory(fs::path(std::string(path.substr(0, at))), ignored);
    }
    fs::create_directory(fs::path(std::string(path)), ignored);
}

} // namespace olv
