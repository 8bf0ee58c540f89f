// Every menu and screen of the magazine gets an address and a file name
// from the labels of the items that open it (app/stop_address.h). Labels
// that would give two stops one address or one file name, or a stop an
// empty word, are refused: the page's addresses and the archive's files
// must each lead to one place.
#pragma once

#include <vector>

#include "issue/pages/page_source.h"

// The stops of the catalogue's menus and of the sequences' screens (a
// sequence no file declares has none); each clash is said at the later
// item's line and names the earlier one.
void CheckAddresses(const SourceCatalogue& catalogue, const std::vector<SourceSequence>& sequences,
                    std::vector<PageProblem>& problems);
