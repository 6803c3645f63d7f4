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

struct ConfigRecord;

// A new configuration gets a Message Work Directory and a Zip/Pow In/Out
// Directory of its own, named after it below the ones it was given
// ("OUTBOUND/HARBOUR" for HARBOUR.CFG), when another configuration already
// uses the ones it was given: a board's reply file has a fixed name, so two
// boards sharing a directory would share it. A configuration alone keeps
// what it was given.
void proposeOwnDirectories(ConfigRecord& record, const std::vector<ConfigDirectories>& others);

} // namespace olv
