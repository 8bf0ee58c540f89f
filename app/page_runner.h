// Shows a page sequence screen by screen until its last screen ends or the
// reader leaves it through MENU.
#pragma once

#include "app/page_model.h"

void RunPageSequence(const PageSequence& sequence);
