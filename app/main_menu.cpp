#include "app/main_menu.h"

void MainMenu() {}
