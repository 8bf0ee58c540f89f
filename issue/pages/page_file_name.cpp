#include "issue/pages/page_file_name.h"

// Editors keep their lock files, auto-saves and backups beside the file
// (.#members.txt, #members.txt#, members.txt~); hidden files are no pages
// either.
bool IsPageFileName(std::string_view name) { return name.ends_with(".txt") && !name.starts_with('.'); }
