// The Hunspell dictionaries installed on the system: every name.dic with
// its name.aff beside it in the system's hunspell directory.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace olv::spelling {

inline constexpr std::string_view systemDictionaryDirectory = "/usr/share/hunspell";
inline constexpr std::string_view preferredDictionary = "en_US";

// The names ("en_US", "de_DE"), sorted; empty when the directory is missing.
std::vector<std::string> installedDictionaries(const std::string& directory);

// The remembered name when it is installed, else the preferred one, else the
// first; empty when none is installed.
std::string chooseDictionary(const std::vector<std::string>& installed,
                             std::string_view remembered);

} // namespace olv::spelling
