// newsmag-export --out DIR
// newsmag-export --tour-script
// newsmag-export --web-map FILE
//
// Writes the reader's archive of the magazine into DIR: a static site with
// a page per menu and screen, each with the picture the program shows
// there (taken by running it headless), its text and its buttons as links;
// the text of all screens and a contact sheet. With --tour-script it prints
// the replay script of the run instead; with --web-map it writes the map of
// menus and screens that the web edition's page reads. Exit status: 0
// done, 1 the export failed, 2 a usage error.
#include <fstream>
#include <iostream>
#include <string>

#include "tools/export/export_error.h"
#include "tools/export/site.h"
#include "tools/export/tour.h"
#include "tools/export/web_map.h"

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
    if (argc != 3 || (first != "--out" && first != "--web-map") || std::string(argv[2]).empty()) {
        std::cerr << "usage: newsmag-export --out DIR\n       newsmag-export --tour-script\n"
                     "       newsmag-export --web-map FILE\n";
        return kUsageError;
    }
    const std::string target = argv[2];
    try {
        const MagazineMap& map = TheMagazineMap();
        if (first == "--out") {
            WriteSite(target, map, RunTour(map));
        } else {
            std::ofstream out(target, std::ios::binary);
            out << WebMapScript(map, RunTour(map));
            out.flush();
            if (!out) throw ExportError(target + ": cannot write the file");
        }
    } catch (const ExportError& error) {
        std::cerr << "newsmag-export: " << error.what() << '\n';
        return kExportFailed;
    }
    return 0;
}
