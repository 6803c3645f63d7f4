// The directories of every configuration file in the current directory,
// read from the files without loading them: no lock is taken, nothing is
// converted or written, and a file that cannot be read is passed over.
#pragma once

#include <string>
#include <vector>

namespace olv {

struct ConfigDirectories {
    std::string fileName; // as found on disk
    std::string mainDir;
    std::string workDir;
    std::string zipDir;
};

// In the order the directory scan delivers the files.
std::vector<ConfigDirectories> readConfigDirectories();

} // namespace olv
