// The archive's HTML pages: all page text reaches them, escaped; pictures
// are described as they show; lines keep their colours.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "tests/exported_site.h"
#include "tools/export/html_pages.h"

namespace {

// Attribute values are written in double quotes, so a single quote needs
// no escape.
TEST(HtmlPages, EscapesWhatHtmlWouldReadAsMarkup) {
    EXPECT_EQ(HtmlEscape("Tom & Jerry <b>\"hi\"</b> it's"),
              "Tom &amp; Jerry &lt;b&gt;&quot;hi&quot;&lt;/b&gt; it's");
    EXPECT_EQ(HtmlEscape("&amp;"), "&amp;amp;");
    EXPECT_EQ(HtmlEscape(""), "");
}

TEST_F(ExportedSite, EveryPageLineIsInItsPage) {
    for (const Stop& stop : Map().stops) {
        const std::string html = ReadWhole(dir_ / (stop.name + ".html"));
        EXPECT_NE(html.find(HtmlEscape(stop.title)), std::string::npos) << stop.path;
        for (const PageLine& line : stop.lines) {
            EXPECT_NE(html.find(">" + HtmlEscape(line.text) + "<"), std::string::npos) << stop.path << ": " << line.text;
        }
    }
}

// Every title ends in a colon; the description's own colon follows it
// without doubling it.
TEST_F(ExportedSite, NoDescriptionDoublesTheTitlesColon) {
    const std::regex description("<meta name=\"description\" content=\"([^\"]*)\"");
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
        if (entry.path().extension() != ".html") continue;
        const std::string html = ReadWhole(entry.path());
        std::smatch found;
        ASSERT_TRUE(std::regex_search(html, found, description)) << entry.path();
        EXPECT_EQ(found[1].str().find("::"), std::string::npos) << entry.path() << ": " << found[1];
        EXPECT_EQ(found[1].str().find(" :"), std::string::npos) << entry.path() << ": " << found[1];
    }
}

// A picture's description says what the screen shows: the menu font skips
// lower case, so the item labelled "INTERNET FTPs" reads INTERNET FTP.
TEST_F(ExportedSite, MenuPicturesAreDescribedAsTheyShow) {
    const std::string page = ReadWhole(dir_ / "distro-sites.html");
    std::smatch alt;
    ASSERT_TRUE(std::regex_search(page, alt, std::regex("<img class=\"screen\"[^>]* alt=\"([^\"]*)\"")));
    EXPECT_NE(alt[1].str().find("the items BBS, INTERNET FTP, SOUND DISTRO CHANNEL and the EXIT button."),
              std::string::npos)
        << alt[1];
}

}  // namespace
