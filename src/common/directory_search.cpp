#include "common/directory_search.h"

#include "common/letter_case.h"

#include <system_error>

namespace olv {

namespace fs = std::filesystem;

bool isVisibleRegularFile(const fs::directory_entry& entry) {
    const std::string name = entry.path().filename().string();
    std::error_code error;
    return !name.empty() && name.front() != '.' && entry.is_regular_file(error);
}

std::optional<std::string> findEntryIgnoringCase(const fs::path& directory, std::string_view name,
                                                 EntryFilter filter) {
    std::error_code error;
    for (fs::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        std::string entry = it->path().filename().string();
        if (equalIgnoringCase(entry, name) &&
            (filter == EntryFilter::anyEntry || isVisibleRegularFile(*it)))
            return entry;
    }
    return std::nullopt;
}

} // namespace olv
