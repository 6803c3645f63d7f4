/*
 * Builds the path in a string reserved at its final length.
 */
#include "common/join_path.h"

namespace olv {

std::string joinPath(std::string_view directory, std::string_view name) {
    std::string path;
    path.reserve(directory.size() + 1 + name.size());
    path.append(directory);
    path.push_back(pathSeparator);
    path.append(name);
    return path;
}

} // namespace olv
