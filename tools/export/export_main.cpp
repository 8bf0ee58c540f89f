// newsmag-export --out DIR
// newsmag-export --tour-script
//
// Writes the reader's archive of the magazine into DIR: a static site with
// a page per menu and screen, each with the picture the program shows
// there (taken by running it headless), its text and its buttons as links;
// the text of all screens and a contact sheet. With --tour-script it prints
// the replay script of the run instead. Exit status: 0 done, 1 the export
// failed, 2 a usage error.
#include <iostream>
#include <string>

#include "tools/export/export_error.h"
#include "tools/export/site.h"
#include "tools/export/tour.h"

namespace {

constexpr int kExportFailed = 1;
constexpr int kUsageError = 2;

}  // namespace

int main(int argc, char** argv) {
    const std::string first = argc > 1 ? argv[1] : "";
    if (argc == 2 && first == "--tour-script") {
        std::cout << TourScript(TheMagazineMap());
        return 0;
    }
    if (argc != 3 || first != "--out" || std::string(argv[2]).empty()) {
        std::cerr << "usage: newsmag-export --out DIR\n       newsmag-export --tour-script\n";
        return kUsageError;
    }
    try {
        const MagazineMap& map = TheMagazineMap();
        WriteSite(argv[2], map, RunTour(map));
    } catch (const ExportError& error) {
        std::cerr << "newsmag-export: " << error.what() << '\n';
        return kExportFailed;
    }
    return 0;
}
