// The INFOS, DISTRO SITES and RELEASES menus. Each runs until the reader
// leaves it and returns with nothing chosen and the pointer at home.
#pragma once

void InfosMenu();
void DistroMenu();
void ReleasesMenu();
