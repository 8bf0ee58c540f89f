// The archive's HTML: text from the page files reaches it escaped.
#include <gtest/gtest.h>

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

}  // namespace
