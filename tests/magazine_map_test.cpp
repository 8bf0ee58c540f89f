// The magazine map: every menu and screen of the magazine is a stop, and
// each link leads where the program's button leads.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/catalogue.h"
#include "backends/headless/route_script.h"
#include "tests/exported_site.h"
#include "tools/export/html_pages.h"

namespace {

namespace fs = std::filesystem;

TEST_F(ExportedSite, HasEveryMenuAndScreenOfTheMagazine) {
    int menus = 0, screens = 0;
    std::set<std::string> names;
    for (const Stop& stop : Map().stops) {
        (stop.kind == Stop::Kind::Menu ? menus : screens) += 1;
        names.insert(stop.name);
        EXPECT_TRUE(fs::exists(dir_ / (stop.name + ".html"))) << stop.name;
    }
    EXPECT_EQ(menus, 4);
    EXPECT_EQ(screens, 42);
    std::size_t catalogued = 0;
    for (const PageSequence& sequence : PageSequences) catalogued += sequence.screens.size();
    EXPECT_EQ(static_cast<std::size_t>(screens), catalogued) << "a sequence of the catalogue is missing";
    EXPECT_EQ(names.size(), Map().stops.size()) << "two stops share a file name";
    for (const char* file : {"index.html", "style.css", "transcript.txt", "contact-sheet.png", "pictures/title.png"}) {
        EXPECT_TRUE(fs::exists(dir_ / file)) << file;
    }
}

// A click on each button or item of a place shows the place its link names;
// EXIT in the main menu ends the program.
TEST_F(ExportedSite, EveryLinkLeadsWhereTheButtonLeads) {
    for (std::size_t i = 0; i < Map().stops.size(); ++i) {
        const Stop& stop = Map().stops[i];
        for (const StopLink& link : stop.links) {
            const std::string where = stop.path + " " + link.label;
            const ReplayResult run =
                RunMagazine(RouteScript(RouteTo(Map(), static_cast<int>(i))) + ClickLine(PointIn(link.rect)) + "snap s\n");
            if (link.to == kEnd) {
                EXPECT_TRUE(run.ended && run.exitCode == 0) << where;
                continue;
            }
            ASSERT_FALSE(run.ended) << where;
            const Stop& target = Map().stops[static_cast<std::size_t>(link.to)];
            ExpectSamePicture(dir_ / PictureFile(target.name), run.snapshots.at(0));
            EXPECT_NE(ReadWhole(dir_ / (stop.name + ".html")).find("href=\"" + target.name + ".html\">" + link.label),
                      std::string::npos)
                << where;
        }
    }
}

}  // namespace
