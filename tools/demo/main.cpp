// tarvex-demo DIR: makes an offline demo program folder of synthetic shares.
// Start the program on it with `tarvex --home DIR`; the program adds its own
// data files (column description, explanations, country lists) at start.
#include "demo_folder.h"

#include <cstring>
#include <iostream>

int main(int argc, char **argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout << "usage: tarvex-demo DIR\n"
                     "Writes five synthetic shares, their price files, demo.sym and, when the folder\n"
                     "has none, a brenvik.ini that opens demo.sym at start.\n";
        return 0;
    }
    if (argc != 2 || argv[1][0] == '\0') {
        std::cerr << "usage: tarvex-demo DIR\n";
        return 2;
    }
    return tarvex::demo::makeDemoFolder(argv[1], std::cout, std::cerr);
}
