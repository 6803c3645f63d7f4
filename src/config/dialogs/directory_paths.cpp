#include "config/dialogs/directory_paths.h"

#include "shell/state/join_path.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>

namespace olv {
namespace {

namespace fs = std::filesystem;

bool equalIgnoringCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

// The entry of `directory` named `name` in any letter case, or an empty path.
fs::path findEntryIgnoringCase(const fs::path& directory, std::string_view name)
{
    std::error_code error;
    fs::path exact = directory / std::string(name);
    if (fs::exists(fs::symlink_status(exact, error)))
        return exact;
    for (fs::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        if (equalIgnoringCase(it->path().filename().string(), name))
            return it->path();
    }
    return {};
}

} // namespace

bool pathEntryExists(std::string_view path)
{
    if (path.empty())
        return false;
    fs::path resolved = path.front() == pathSeparator ? fs::path("/") : fs::path(".");
    std::size_t start = 0;
    while (start < path.size()) {
        std::size_t end = std::min(path.find(pathSeparator, start), path.size());
        std::string_view component = path.substr(start, end - start);
        start = end + 1;
        if (component.empty() || component == ".")
            continue;
        if (component == "..") {
            resolved /= "..";
            continue;
        }
        resolved = findEntryIgnoringCase(resolved, component);
        if (resolved.empty())
            return false;
    }
    std::error_code error;
    return fs::exists(resolved, error);
}

void createPath(std::string_view path)
{
    std::error_code ignored;
    for (std::size_t at = path.find(pathSeparator, 1); at != std::string_view::npos;
         at = path.find(pathSeparator, at + 1)) {
        fs::create_directory(fs::path(std::string(path.substr(0, at))), ignored);
    }
    fs::create_directory(fs::path(std::string(path)), ignored);
}

} // namespace olv
