// The main menu: RELEASES, DISTRO SITES, INFOS, GREETINGS and EXIT.
#pragma once

// Runs until the reader leaves with EXIT or Escape.
void MainMenu();
