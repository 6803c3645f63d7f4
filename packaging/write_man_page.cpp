// Writes the manual page with its KEYS section made from the menu and the
// accelerator table: the line MARKER of the configured page is replaced by
// one entry per key, under the pull-down that holds its command.
// Usage: olv_write_man_page CONFIGURED OUTPUT
#include "resources/key_list.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

constexpr std::string_view marker = ".\\\" KEYS: made from the menu and the accelerator table";

// Text for a roff line: a minus is \-, a backslash \e, and a line may not
// begin with a control character.
std::string roff(std::string_view text) {
    std::string out;
    if (!text.empty() && (text.front() == '.' || text.front() == '\'')) {
        out = "\\&";
    }
    for (const char c : text) {
        if (c == '-') {
            out += "\\-";
        } else if (c == '\\') {
            out += "\\e";
        } else {
            out += c;
        }
    }
    return out;
}

std::string keysSection() {
    std::string out;
    const std::string* place = nullptr;
    const auto lines = olv::res::programKeyLines();
    for (const olv::res::KeyLine& line : lines) {
        if (!place || *place != line.place) {
            out += ".SS \"" + roff(line.place) + "\"\n.TP 16\n";
            place = &line.place;
        } else {
            out += ".TP\n";
        }
        out += ".B " + roff(line.key) + "\n" + roff(line.command) + "\n";
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: olv_write_man_page CONFIGURED OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    std::ostringstream page;
    bool replaced = false;
    for (std::string line; std::getline(in, line);) {
        if (line == marker) {
            page << keysSection();
            replaced = true;
        } else {
            page << line << '\n';
        }
    }
    if (!in.eof() || !replaced) {
        std::cerr << argv[1] << ": no KEYS marker line, or it could not be read\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::trunc);
    out << page.str();
    out.close();
    if (!out) {
        std::cerr << argv[2] << ": could not be written\n";
        return 1;
    }
    return 0;
}
