// The words of a page file's texts, the part of each line after its '|',
// as a reader sees them: what is no word (an address, a path, a number, a
// file name) is left out, so that only words meet the dictionary.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct PageWord {
    int line = 0;  // from 1
    std::string word;
};

// Every word of the file's texts in order: runs of ASCII letters, with
// apostrophes inside (DON'T); hyphens and other marks part words
// (QRN-NEWS is two). A space-separated piece with a digit, '@', '/', '\',
// '_' or a '.' between letters (KESTREL@EXAMPLE.ORG, /pub/qrn,
// README.TXT, 1995) gives none, nor does a single letter.
std::vector<PageWord> PageTextWords(std::string_view fileText);

// The words of a word list: separated by spaces, tabs or line ends; '#'
// starts a comment that runs to the end of its line.
std::vector<std::string> WordListWords(std::string_view text);
