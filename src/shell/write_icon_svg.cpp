// Build-time tool: writes the program's icon, as the resources hold it, to
// the file named on the command line, so the desktop gets the same picture.
#include "resources/resources.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 2) {
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr) {
        return 1;
    }
    const char* svg = olv::res::programIcon.svg;
    const bool written = std::fwrite(svg, 1, std::strlen(svg), out) == std::strlen(svg);
    return std::fclose(out) == 0 && written ? 0 : 1;
}
