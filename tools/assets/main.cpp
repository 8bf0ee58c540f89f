// newsmag-assets: turns the editable artwork in assets/ into the generated
// C++ file of built-in resources (see asset_tool.h for the command line).
#include <iostream>

#include "tools/assets/asset_tool.h"

int main(int argc, char** argv) {
    return RunAssetTool({argv + 1, argv + argc}, std::cerr);
}
