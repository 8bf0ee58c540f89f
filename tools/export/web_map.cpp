/*
 * Wraps PageMapJson of the map, in the menu palette, in a script assigning newsmagMap.
 */
#include "tools/export/web_map.h"

#include "assets/resources.h"
#include "backends/host/page_map.h"

std::string WebMapScript(const MagazineMap& map) {
    return "// The magazine's menus and screens, written by newsmag-export --web-map.\nvar newsmagMap = " +
           PageMapJson(map, MenuPalette) + ";\n";
}
