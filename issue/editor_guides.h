// Where an editor reads how an issue is made: the closing paragraph of the
// help of every program that takes an issue folder. The package installs
// the guides under the paths they have in the source tree.
#pragma once

#include <string_view>

inline constexpr std::string_view kEditorGuidesHelp =
    "\n"
    "Guides for editors: /usr/share/doc/newsmag/ holds README.md (\"For\n"
    "editors\"), docs/issue_folder.md (the issue folder), app/pages/README.md\n"
    "(the page texts) and assets/README.md (the artwork), the same paths as in\n"
    "the source tree.\n";
