// The layout rules of the page texts: what the program can draw, where the
// buttons and the header's fan are, and how the screens of a sequence end.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "issue/pages/glyph_sets.h"
#include "issue/pages/page_source.h"

// The rules within one sequence: ranges, glyphs, button cells, the fan,
// overlaps, the title and the endings. paging is how every screen but the
// last ends in the sequences of its menu (none when the menu is unknown);
// the title is drawn in titleFont.
void CheckSequenceLayout(const SourceSequence& sequence, std::optional<ScreenEnding> paging,
                         const BitmapFontGlyphs& titleFont, std::vector<PageProblem>& problems);

// What is wrong with a header title drawn at x in the title font: glyphs it
// lacks, nothing visible, pixels off the screen.
std::vector<std::string> TitleProblems(const BitmapFontGlyphs& titleFont, int x, std::string_view title);
