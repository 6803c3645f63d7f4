/*
 * Lists the dictionaries found as file pairs in a directory and picks one of the names. The list
 * is sorted, so when chooseDictionary falls back on its front, the choice does not hang on the
 * order in which the directory is read.
 */
#include "spelling/dictionaries.h"

#include <algorithm>
#include <filesystem>

namespace olv::spelling {

std::vector<std::string> installedDictionaries(const std::string& directory) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    // increment sets ec anew, so a failed file test in the body does not end the loop; a failed
    // open or step does.
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        if (path.extension() != ".dic" || !it->is_regular_file(ec)) {
            continue;
        }
        fs::path aff = path;
        aff.replace_extension(".aff");
        if (fs::is_regular_file(aff, ec)) {
            names.push_back(path.stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string chooseDictionary(const std::vector<std::string>& installed,
                             std::string_view remembered) {
    for (std::string_view wanted : {remembered, preferredDictionary}) {
        if (std::find(installed.begin(), installed.end(), wanted) != installed.end()) {
            return std::string(wanted);
        }
    }
    return installed.empty() ? std::string() : installed.front();
}

} // namespace olv::spelling
