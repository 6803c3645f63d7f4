/*
 * Finds the on-disk spelling of a path typed in any letter case, and creates the directories of a
 * path that is missing. The search tries the path as given, then resolves it one component at a
 * time, each looked up in the directory found so far. Creation reports no failure, so a caller
 * that depends on the directory must check for it afterwards.
 */
#include "config/dialogs/directory_paths.h"

#include "common/directory_search.h"
#include "common/join_path.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace olv {

namespace fs = std::filesystem;

std::optional<std::string> findPathEntry(std::string_view path) {
    std::error_code error;
    if (path.empty()) {
        return std::nullopt;
    }
    if (fs::exists(fs::path(std::string(path)), error)) {
        return std::string(path);
    }

    // A relative path starts empty, so its result stays relative.
    std::string resolved = path.front() == pathSeparator ? std::string(1, pathSeparator) : "";
    for (std::size_t start = 0; start < path.size();) {
        // Without a further separator, find gives npos, and min turns that into the end of the
        // path.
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
    if (!fs::exists(fs::path(resolved), error)) {
        return std::nullopt;
    }
    return resolved;
}

void createPath(std::string_view path) {
    std::error_code ignored;
    // Starting at 1 skips a leading separator. Parents come first, as create_directory makes one
    // level only: "/a/b" creates "/a" here and "/a/b" after the loop.
    for (std::size_t at = path.find(pathSeparator, 1); at != std::string_view::npos;
         at = path.find(pathSeparator, at + 1)) {
        fs::create_directory(fs::path(std::string(path.substr(0, at))), ignored);
    }
    fs::create_directory(fs::path(std::string(path)), ignored);
}

} // namespace olv
