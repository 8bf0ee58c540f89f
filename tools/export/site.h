// The reader's archive: writes the whole site into a folder.
#pragma once

#include <string>

#include "app/magazine_map.h"
#include "tools/export/tour.h"

// Creates dir when missing and writes index.html, style.css, one page per
// stop, pictures/, transcript.txt and contact-sheet.png into it, all or
// nothing: every file goes to a temporary first, and only once all are
// written are they renamed into place. An output that exists and is not a
// regular file (a link among them) is refused, as is a pictures/ that is
// no folder. On a failure, or a stop signal (lib/cli/stop_signals.h)
// before the renaming, the temporaries and the folders the run made are
// removed and ExportError (ExportStopped) says so; the site's folder is as
// it was.
void WriteSite(const std::string& dir, const MagazineMap& map, const TourPictures& pictures);
