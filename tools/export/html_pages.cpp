/*
 * Renders the static site's pages and style sheet as strings from the MagazineMap and the pictures
 * of the tour. IndexPage and StopPage build a page from Head, the body pieces and kFoot. PageFile
 * and PictureFile name the files that links point at, with kEnd leading to index.html. Text from
 * the map passes through HtmlEscape before it enters markup. StyleSheet writes one ink-rrggbb rule
 * per colour TextBlock can use; both take the colour from InkColour with the same stop's DAC
 * table, so the two stay in step.
 */
#include "tools/export/html_pages.h"

#include <set>

#include "app/screen_text.h"
#include "backends/host/page_map.h"
#include "text/bitmap_font.h"

namespace {

const std::string kMagazine = "QUARNEL TEAM NEWS MAGAZINE";

// The CSS class that gives a line its ink: "ink-rrggbb".
std::string InkClass(const std::string& colour) { return "ink-" + colour.substr(1); }

const Stop& StopAt(const MagazineMap& map, int index) { return map.stops[static_cast<std::size_t>(index)]; }

// Only href is escaped here; text goes in as is, so callers escape it themselves, as every call
// here does.
std::string Link(const std::string& href, const std::string& text, const char* rel = nullptr) {
    std::string attributes = "href=\"" + HtmlEscape(href) + "\"";
    if (rel != nullptr) attributes += std::string(" rel=\"") + rel + "\"";
    return "<a " + attributes + ">" + text + "</a>";
}

// The icon is empty: a browser then asks for no favicon.ico, which the
// folder does not have.
std::string Head(const std::string& title, const std::string& description) {
    // Title and description are escaped; the page is left open at <body>, and kFoot closes it.
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
           "<title>" + HtmlEscape(title) + "</title>\n"
           "<meta name=\"description\" content=\"" + HtmlEscape(description) + "\">\n"
           "<link rel=\"icon\" href=\"data:,\">\n<link rel=\"stylesheet\" href=\"style.css\">\n</head>\n<body>\n";
}

// A picture of the screen, 320 x 200, in a 4:3 frame (see the style sheet).
std::string Screen(std::string_view name, const std::string& alt) {
    return "<div class=\"frame\"><img class=\"screen\" src=\"" + PictureFile(name) +
           "\" width=\"320\" height=\"200\" alt=\"" + HtmlEscape(alt) + "\"></div>\n";
}

const std::string kFoot = "</body>\n</html>\n";

// Contents / main menu / RELEASES menu: the way back up.
std::string Trail(const MagazineMap& map, const Stop& stop) {
    // Contents always comes first, then one link per menu index in stop.trail, in its order.
    std::string html = "<nav class=\"trail\" aria-label=\"Where you are\">" + Link("index.html", "Contents");
    for (int menu : stop.trail) html += " / " + Link(PageFile(map, menu), HtmlEscape(StopAt(map, menu).place));
    return html + "</nav>\n";
}

// The screen's text, row by row at its columns, each line in its ink.
std::string TextBlock(const Stop& stop, const DacTable& dac) {
    std::string html = "<h2 class=\"title\">" + HtmlEscape(stop.title) + "</h2>\n";
    // A stop with no lines gets its heading and no <pre>.
    if (stop.lines.empty()) return html;
    html += "<pre>";
    // Rows with nothing on them keep the blocks apart; more than one in a
    // row (the main menu's gap where its items stand) would show as a
    // tall empty box.
    bool firstRow = true, lastEmpty = false;
    for (const auto& row : LaidOutRows(stop.lines)) {
        // Rows A, empty, empty, B come out as A, one blank line, B.
        if (row.empty() && lastEmpty) continue;
        lastEmpty = row.empty();
        // A newline goes only between rows, so nothing stands before the first row inside <pre>.
        if (!firstRow) html += '\n';
        firstRow = false;
        for (const TextPiece& piece : row) {
            // Spaces put each piece at its column, which the monospace font keeps aligned.
            html += std::string(static_cast<std::size_t>(piece.indent), ' ');
            html += "<span class=\"" + InkClass(InkColour(dac, piece.line->colour)) + "\">" +
                    HtmlEscape(piece.line->text) + "</span>";
        }
    }
    return html + "</pre>\n";
}

// A label as the menu font draws it: codes outside its glyphs (lower case
// among them) are skipped, so the item "INTERNET FTPs" shows INTERNET FTP.
std::string AsDrawn(std::string_view label) {
    std::string shown;
    for (const char c : label) {
        const auto code = static_cast<unsigned char>(c);
        // The same range test that makes DrawFontText skip a character.
        if (code >= kFirstGlyphCode && code <= kLastGlyphCode) shown += c;
    }
    return shown;
}

std::string JoinedLabels(const Stop& stop) {
    std::string labels;
    // Takes every link but the last, which AltText names separately as the EXIT button; with i + 1
    // < size the loop simply does not run for a stop with no links.
    for (std::size_t i = 0; i + 1 < stop.links.size(); ++i) {
        labels += (i == 0 ? "" : ", ") + AsDrawn(stop.links[i].label);
    }
    return labels;
}

// A screen's title as words: the colon the magazine writes after every
// title would double the one the description puts after it.
std::string TitleWords(std::string_view title) {
    // "NEWS: " gives "NEWS"; a title made only of spaces and colons gives npos and so an empty
    // string.
    const std::size_t end = title.find_last_not_of(" :");
    return std::string(title.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

std::string AltText(const Stop& stop) {
    std::string alt = "The screen as the magazine shows it: the title \"" + std::string(stop.title) +
                      "\" over a fan of lines";
    if (stop.kind == Stop::Kind::Menu) return alt + ", the items " + JoinedLabels(stop) + " and the EXIT button.";
    int visible = 0;
    // A line counts only if it has a character other than a space.
    for (const PageLine& line : stop.lines) visible += line.text.find_first_not_of(' ') != std::string_view::npos;
    alt += ", " + std::to_string(visible) + " lines of text (given below) and the ";
    for (std::size_t i = 0; i < stop.links.size(); ++i) alt += (i == 0 ? "" : " and ") + stop.links[i].label;
    // One link gives "A button.", two give "A and B buttons."
    return alt + (stop.links.size() == 1 ? " button." : " buttons.");
}

std::string Destination(const MagazineMap& map, int to) {
    // kEnd marks a link that leaves; its page is index.html.
    return to == kEnd ? "leaves the magazine" : "to " + StopAt(map, to).place;
}

std::string Buttons(const MagazineMap& map, const Stop& stop) {
    std::string html = "<nav class=\"buttons\" aria-label=\"";
    html += stop.kind == Stop::Kind::Menu ? "Items and buttons" : "Buttons";
    html += "\">\n<ul>\n";
    for (const StopLink& link : stop.links) {
        html += "<li>" + Link(PageFile(map, link.to), HtmlEscape(link.label)) + " <span class=\"to\">" +
                HtmlEscape(Destination(map, link.to)) + "</span></li>\n";
    }
    return html + "</ul>\n</nav>\n";
}

std::string Previous(const MagazineMap& map, const Stop& stop) {
    // A previous of kEnd is the title picture, whose page PageFile names index.html.
    const std::string place = stop.previous == kEnd ? "the title picture" : StopAt(map, stop.previous).place;
    return "<p class=\"previous\">" + Link(PageFile(map, stop.previous), "Previous: " + HtmlEscape(place), "prev") +
           "</p>\n";
}

// The screens of the sequence that starts at first, in order.
std::vector<int> SequenceFrom(const MagazineMap& map, int first) {
    // Follows each stop's first link while it is labelled NEXT: A NEXT to B, B NEXT to C, and C
    // with a first link of another label gives A, B, C. Each stop reached must have at least one
    // link, since front() is read.
    std::vector<int> screens{first};
    for (;;) {
        const StopLink& link = StopAt(map, screens.back()).links.front();
        if (link.label != "NEXT") return screens;
        screens.push_back(link.to);
    }
}

// A menu and everything below it, as nested lists.
std::string Tree(const MagazineMap& map, int menu) {
    const Stop& stop = StopAt(map, menu);
    std::string html = "<li>" + Link(PageFile(map, menu), HtmlEscape(stop.place)) + "\n<ul>\n";
    // The last link is left out, as in JoinedLabels. An item leading to a menu recurses into a
    // nested list; any other item lists the screens of its sequence.
    for (std::size_t i = 0; i + 1 < stop.links.size(); ++i) {
        const StopLink& item = stop.links[i];
        if (StopAt(map, item.to).kind == Stop::Kind::Menu) {
            html += Tree(map, item.to);
            continue;
        }
        html += "<li>" + HtmlEscape(item.label) + ":";
        int number = 0;
        for (int screen : SequenceFrom(map, item.to)) {
            // Numbered from 1 within the item's sequence.
            html += " " + Link(PageFile(map, screen), "screen " + std::to_string(++number));
        }
        html += "</li>\n";
    }
    return html + "</ul>\n</li>\n";
}

}  // namespace

// Escapes the four characters that can end text or a double-quoted attribute; every attribute here
// is double-quoted, so single quotes stay.
std::string HtmlEscape(std::string_view text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

std::string PageFile(const MagazineMap& map, int stop) {
    // kEnd has no stop of its own and maps to the contents page.
    return stop == kEnd ? "index.html" : StopAt(map, stop).name + ".html";
}

std::string PictureFile(std::string_view name) { return "pictures/" + std::string(name) + ".png"; }

std::string IndexPage(const MagazineMap& map) {
    std::string html = Head(kMagazine + ", " + std::string(map.issueDate),
                            "The " + kMagazine + " of " + std::string(map.issueDate) +
                                ": every menu and screen, its picture and its text, to read in any browser.");
    html += "<main>\n<h1>QUARNEL TEAM - NEWS MAGAZINE</h1>\n";
    html += "<p class=\"issue\">Issue of " + HtmlEscape(map.issueDate) + "</p>\n";
    html += Screen("title", "The title picture of the " + kMagazine + ".");
    // Stop 0 is taken as the top menu that the whole contents tree hangs from.
    html += "<nav class=\"contents\" aria-label=\"Contents\">\n<h2>Contents</h2>\n<ul>\n" + Tree(map, 0) + "</ul>\n</nav>\n";
    html += "<h2>For reading elsewhere</h2>\n<ul>\n<li>" + Link("transcript.txt", "The text of every screen") +
            " in magazine order</li>\n<li>" + Link("contact-sheet.png", "Every screen on one sheet") + "</li>\n</ul>\n";
    return html + "</main>\n" + kFoot;
}

std::string StopPage(const MagazineMap& map, const TourPictures& pictures, int index) {
    const Stop& stop = StopAt(map, index);
    // The browser title is "place - magazine"; the description is built from the place and the
    // TitleWords of the title.
    std::string html = Head(stop.place + " - " + kMagazine,
                            stop.place + ", headed " + TitleWords(stop.title) + ": a screen of the " + kMagazine +
                                ", its picture and its text.") +
                       Trail(map, stop);
    html += "<main>\n<h1>" + HtmlEscape(stop.place) + "</h1>\n<div class=\"page\">\n";
    html += Screen(stop.name, AltText(stop));
    html += "<section class=\"text\" aria-label=\"Text of the screen\">\n" +
            TextBlock(stop, pictures.stops[static_cast<std::size_t>(index)].dac) + "</section>\n</div>\n";
    html += Buttons(map, stop) + Previous(map, stop);
    return html + "</main>\n" + kFoot;
}

std::string StyleSheet(const MagazineMap& map, const TourPictures& pictures) {
    // The text panel has the screen's own background: palette entry 0.
    const DacTable& dac = pictures.stops.front().dac;
    const std::string background = CssColour(RgbOfEntry(dac, 0));
    std::string css =
        "/* The reader's archive of the QUARNEL TEAM NEWS MAGAZINE. */\n"
        "body { margin: 0 auto; max-width: 64rem; padding: 1rem; background: #000; color: #eee;\n"
        "       font-family: sans-serif; line-height: 1.4; }\n"
        "a { color: #9cf; }\n"
        "a:hover, a:focus { color: #fff; }\n"
        "h1 { font-size: 1.5rem; }\n"
        "h2 { font-size: 1.2rem; }\n"
        "/* The 320 x 200 picture at the 4:3 of the monitor it was made for, pixels kept sharp:\n"
        "   its pixels are 1.2 times as high as wide, so it is stretched, not its frame. */\n"
        ".frame { max-width: 960px; aspect-ratio: 4 / 3; }\n"
        "/* The text box below the picture is as wide as the picture. */\n"
        ".page { max-width: 960px; }\n"
        ".screen { display: block; width: 100%; height: auto; transform: scaleY(1.2); transform-origin: top;\n"
        "          image-rendering: pixelated; }\n"
        ".text { background: " + background + "; padding: 0.5rem 1rem; margin-top: 1rem; overflow-x: auto; }\n"
        "/* A screen's 40 columns fit a phone's width (a monospace character is about 0.6em,\n"
        "   the page and the box take 4rem of padding) instead of scrolling sideways. */\n"
        ".text pre { font-family: monospace; font-size: min(1rem, calc((100vw - 4.5rem) / 24.5)); margin: 0.5rem 0; }\n"
        ".to { color: #bbb; }\n"
        ".buttons ul { list-style: none; padding: 0; }\n";
    // One rule per ink the pages use.
    std::set<std::string> inks;
    for (std::size_t i = 0; i < map.stops.size(); ++i) {
        // The set drops repeats and sorts, so each ink gets one rule and the sheet comes out in
        // the same order on every run.
        for (const PageLine& line : map.stops[i].lines) inks.insert(InkColour(pictures.stops[i].dac, line.colour));
    }
    for (const std::string& ink : inks) css += "." + InkClass(ink) + " { color: " + ink + "; }\n";
    return css;
}
