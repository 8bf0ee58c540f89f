// A stop's text laid out as the screen shows it: row by row, each line at
// its column. The archive's HTML pages and transcript and the web page's
// text panel share this layout.
#pragma once

#include <string>
#include <vector>

#include "app/page_model.h"

struct TextPiece {
    int indent;  // spaces before it on its row
    const PageLine* line;
};

// One entry per row from the first line's row to the last one's; rows
// without text are empty. Lines must be in reading order.
std::vector<std::vector<TextPiece>> LaidOutRows(const std::vector<PageLine>& lines);
