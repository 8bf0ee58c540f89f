// The program entry: start-up, title screen, main menu, shutdown.
#pragma once

// The body of one run of the magazine; hand it to RunProgram.
void MagazineMain();
