// Writing a score as an XM module (FastTracker 2's extended module): the
// play lines become patterns (identical ones shared), the instruments
// 16-bit samples with volume envelopes. Linear frequencies; the module's
// bytes depend on the score alone.
#pragma once

#include <string>

#include "tools/music/score.h"

std::string WriteXmModule(const Score& score);
