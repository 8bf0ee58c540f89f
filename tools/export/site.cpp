#include "tools/export/site.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "tools/export/contact_sheet.h"
#include "tools/export/export_error.h"
#include "tools/export/html_pages.h"
#include "tools/export/transcript.h"
#include "tools/png/png_io.h"

namespace {

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.flush();
    if (!out) throw ExportError(path + ": cannot write the file");
}

void WritePicture(const std::string& path, const IndexedImage& image) {
    try {
        WriteIndexedPng(path, image);
    } catch (const PngError& error) {
        throw ExportError(error.what());
    }
}

}  // namespace

void WriteSite(const std::string& dir, const MagazineMap& map, const TourPictures& pictures) {
    std::error_code error;
    std::filesystem::create_directories(dir + "/pictures", error);
    if (error) throw ExportError(dir + "/pictures: cannot create the folder (" + error.message() + ")");

    WriteText(dir + "/index.html", IndexPage(map));
    WriteText(dir + "/style.css", StyleSheet(map, pictures));
    WriteText(dir + "/transcript.txt", Transcript(map));
    WritePicture(dir + "/" + PictureFile("title"), pictures.title.image);
    for (std::size_t i = 0; i < map.stops.size(); ++i) {
        const int stop = static_cast<int>(i);
        WriteText(dir + "/" + PageFile(map, stop), StopPage(map, pictures, stop));
        WritePicture(dir + "/" + PictureFile(map.stops[i].name), pictures.stops[i].image);
    }
    WritePicture(dir + "/contact-sheet.png", ContactSheet(map, pictures));
}
