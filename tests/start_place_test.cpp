// --start's place: found by the page's address or the bare path, and a
// place the issue lacks refused with the ones most like it.
#include "backends/host/start_place.h"

#include <gtest/gtest.h>

namespace {

TEST(FindStartPlace, TakesThePagesAddressOrThePathAlone) {
    const MagazineMap& map = TheMagazineMap();
    const struct {
        const char* address;
        const char* path;
    } cases[] = {
        {"#/infos/members/2", "infos/members/2"},
        {"infos/members/2", "infos/members/2"},
        {"#/main", "main"},
        {"infos", "infos"},
    };
    for (const auto& c : cases) {
        const StartPlace place = FindStartPlace(map, c.address);
        EXPECT_EQ(place.problem, "") << c.address;
        ASSERT_NE(place.stop, kEnd) << c.address;
        EXPECT_EQ(map.stops[static_cast<std::size_t>(place.stop)].path, c.path);
    }
}

TEST(FindStartPlace, RefusesAPlaceTheIssueLacksNamingTheNearest) {
    const MagazineMap& map = TheMagazineMap();
    const struct {
        const char* address;
        const char* quoted;
        const char* likest;  // the first places named
    } cases[] = {
        {"#/infos/members/9", "'#/infos/members/9'", "infos/members/1, infos/members/2, "},  // past the last screen
        {"infso", "'infso'", "infos, "},                                                 // mistyped
        {"/infos\x1b", "'/infos\\x1b'", "infos, "},  // only a leading #/ is the page's; the rest is quoted
        {"#/", "'#/'", "main, "},
    };
    for (const auto& c : cases) {
        const StartPlace place = FindStartPlace(map, c.address);
        EXPECT_EQ(place.stop, kEnd) << c.address;
        const std::string head = std::string("the issue has no place ") + c.quoted + "; the nearest are " + c.likest;
        EXPECT_EQ(place.problem.substr(0, head.size()), head);
        std::size_t named = 1;
        for (std::size_t at = 0; (at = place.problem.find(", ", at)) != std::string::npos; at += 2) ++named;
        EXPECT_EQ(named, kPlacesSuggested) << place.problem;
    }
}

}  // namespace
