/*
 * Splits page lines into rows of pieces, each with the spaces it needs to reach its column.
 */
#include "app/screen_text.h"

std::vector<std::vector<TextPiece>> LaidOutRows(const std::vector<PageLine>& lines) {
    std::vector<std::vector<TextPiece>> rows;
    if (lines.empty()) return rows;
    const int first = lines.front().row;
    rows.resize(static_cast<std::size_t>(lines.back().row - first + 1));
    int column = 1;  // where the next character of the current row would go
    int row = first;
    for (const PageLine& line : lines) {
        if (line.row != row) {
            row = line.row;
            column = 1;
        }
        // After "ABC" at column 1 the next column is 4: a line at column 6 gets indent 2, and one
        // at column 3 gets 0 and follows straight on.
        const int indent = line.column > column ? line.column - column : 0;
        rows[static_cast<std::size_t>(row - first)].push_back({indent, &line});
        column += indent + static_cast<int>(line.text.size());
    }
    return rows;
}
