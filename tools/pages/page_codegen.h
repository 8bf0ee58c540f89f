// Turns checked page sequences into C++ source that defines the program's
// PageSequence objects (declared in app/page_model.h).
#pragma once

#include <string>
#include <vector>

#include "tools/pages/page_source.h"

// The sequences must have passed the checks: every menu, title and ending
// is present.
std::string GeneratePageCode(const std::vector<SourceSequence>& sequences);
