// The layout rules of the page texts: what the program can draw, where the
// buttons are, and how the screens of each kind of sequence end.
#pragma once

#include <vector>

#include "tools/pages/page_source.h"

// The rules within one sequence: ranges, glyphs, button cells, overlaps,
// endings and the title.
void CheckSequenceLayout(const SourceSequence& sequence, std::vector<PageProblem>& problems);

// The rules across the files: every one of the program's twelve sequences
// is declared once, under its own menu.
void CheckCatalogue(const std::vector<SourceSequence>& sequences,
                    std::vector<PageProblem>& problems);
