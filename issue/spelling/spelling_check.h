// The spelling check of an issue folder: the words of its page texts that
// neither Hunspell's English dictionary nor the issue's own word list
// (FOLDER/words.txt: the members' handles, the boards, the titles) knows,
// each a warning at its file and line. Warnings never stop anything.
#pragma once

#include <string>
#include <vector>

// The issue's own words, in the folder beside pages/ and assets/.
inline constexpr const char* kIssueWordList = "words.txt";

// A Hunspell dictionary: its affix file and its word file.
struct SpellingDictionary {
    std::string affixes;
    std::string words;
};

// Debian's hunspell-en-us.
inline const SpellingDictionary kEnglishDictionary{"/usr/share/hunspell/en_US.aff",
                                                   "/usr/share/hunspell/en_US.dic"};

struct SpellingReport {
    // "FILE:LINE: warning: 'WROD' is in neither the dictionary nor
    // FOLDER/words.txt (did you mean 'WORD'?)", in file and line order.
    std::vector<std::string> warnings;
    // What kept a file from being checked ("FILE: cannot read the file:
    // ..."), or the dictionary missing: the check is incomplete.
    std::vector<std::string> problems;
};

// A missing word list is an empty one.
SpellingReport CheckIssueSpelling(const std::string& folder, const SpellingDictionary& dictionary);
