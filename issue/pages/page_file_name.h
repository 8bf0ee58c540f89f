// Which files of a pages folder are page files: every *.txt, as the build
// globs app/pages, but for hidden files and what editors keep beside the
// file they edit. The folder's reader and the spelling check list alike.
#pragma once

#include <string_view>

// name is a file name without its folder.
bool IsPageFileName(std::string_view name);
