// The tour's pictures are the runner's snapshots of the same places.
#include <gtest/gtest.h>

#include "backends/headless/route_script.h"
#include "tests/exported_site.h"
#include "tools/export/html_pages.h"

namespace {

namespace fs = std::filesystem;

// Each picture against a fresh run along the path to its place.
TEST_F(ExportedSite, EveryPictureIsTheRunnersSnapshotOfThatPlace) {
    ExpectSamePicture(dir_ / "pictures/title.png", RunMagazine("snap t\n").snapshots.at(0));
    for (std::size_t i = 0; i < Map().stops.size(); ++i) {
        const Stop& stop = Map().stops[i];
        const ReplayResult run = RunMagazine(RouteScript(RouteTo(Map(), static_cast<int>(i))) + "snap s\n");
        ASSERT_FALSE(run.ended) << stop.path;
        ExpectSamePicture(dir_ / PictureFile(stop.name), run.snapshots.at(0));
    }
}

}  // namespace
