// The sub-menus (INFOS, DISTRO SITES and RELEASES), each a menu of the
// catalogue whose items open page sequences.
#pragma once

#include "app/catalogue.h"

// Runs until the reader leaves the menu and returns with nothing chosen and
// the pointer at home.
void RunSubMenu(const Menu& menu);
