// make_test_module OUT [SPEED [NAME]]: writes the tests' tiny module
// (test_module.h) for the scripts that test the programs with an issue's
// tunes.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "lib/files/output_file.h"
#include "tests/test_module.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: make_test_module OUT [SPEED [NAME]]\n");
        return 2;
    }
    const int speed = argc > 2 ? std::atoi(argv[2]) : 1;
    const std::string module = TestModule(speed, argc > 3 ? argv[3] : "test tune");
    if (const std::string error = WriteOutputFile(argv[1], module); !error.empty()) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    return 0;
}
