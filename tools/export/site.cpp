#include "tools/export/site.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "lib/cli/stop_signals.h"
#include "lib/files/output_file.h"
#include "lib/files/output_folder.h"
#include "lib/png/png_io.h"
#include "tools/export/contact_sheet.h"
#include "tools/export/export_error.h"
#include "tools/export/html_pages.h"
#include "tools/export/transcript.h"

namespace {

constexpr const char* kNothingWritten = "; no file of the site was written";

// The site's folder and its pictures/: made when missing, and removed
// again (each only when empty) unless the site was written.
class SiteFolders {
public:
    explicit SiteFolders(const std::string& dir) {
        // A folder the site's own files go into must be one, not a link to
        // another; the site's folder itself is the user's to choose.
        std::string problem = MakeOutputFolders(dir, made_);
        if (problem.empty()) problem = MakeOutputFolder(dir + "/pictures", true, made_);
        if (!problem.empty()) throw ExportError(problem + kNothingWritten);
    }
    ~SiteFolders() {
        if (keep_) return;
        for (auto folder = made_.rbegin(); folder != made_.rend(); ++folder) rmdir(folder->c_str());
    }
    SiteFolders(const SiteFolders&) = delete;
    SiteFolders& operator=(const SiteFolders&) = delete;

    void Keep() { keep_ = true; }

private:
    std::vector<std::string> made_;
    bool keep_ = false;
};

void ThrowWhenStopped() {
    if (const int signal = StopSignal(); signal != 0) {
        throw ExportStopped(std::string("stopped by SIG") + sigabbrev_np(signal) + " (" + strsignal(signal) + ")" +
                                kNothingWritten,
                            signal);
    }
}

// Writes a file of the site to its temporary.
void Stage(OutputSet& files, const std::string& path, std::string_view text) {
    ThrowWhenStopped();
    if (const std::string error = files.Add(path, text); !error.empty()) throw ExportError(error + kNothingWritten);
}

void StagePicture(OutputSet& files, const std::string& path, const IndexedImage& image) {
    std::string bytes;
    try {
        bytes = EncodeIndexedPng(path, image);
    } catch (const PngError& error) {
        throw ExportError(error.what() + std::string(kNothingWritten));
    }
    Stage(files, path, bytes);
}

}  // namespace

void WriteSite(const std::string& dir, const MagazineMap& map, const TourPictures& pictures) {
    ThrowWhenStopped();
    SiteFolders folders(dir);
    OutputSet files;
    Stage(files, dir + "/index.html", IndexPage(map));
    Stage(files, dir + "/style.css", StyleSheet(map, pictures));
    Stage(files, dir + "/transcript.txt", Transcript(map));
    StagePicture(files, dir + "/" + PictureFile("title"), pictures.title.image);
    for (std::size_t i = 0; i < map.stops.size(); ++i) {
        const int stop = static_cast<int>(i);
        Stage(files, dir + "/" + PageFile(map, stop), StopPage(map, pictures, stop));
        StagePicture(files, dir + "/" + PictureFile(map.stops[i].name), pictures.stops[i].image);
    }
    StagePicture(files, dir + "/contact-sheet.png", ContactSheet(map, pictures));
    ThrowWhenStopped();
    // From here on the site is put in place whatever arrives: renaming is
    // quick, and a stop now would leave it half old, half new.
    folders.Keep();
    if (const std::string error = files.Commit(); !error.empty()) {
        throw ExportError(error + "; the site in " + dir + " is incomplete");
    }
}
