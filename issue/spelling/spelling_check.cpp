#include "issue/spelling/spelling_check.h"

#include <hunspell/hunspell.hxx>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <limits>
#include <map>

#include "issue/pages/page_file_name.h"
#include "issue/spelling/page_words.h"
#include "lib/cli/quoted_text.h"
#include "lib/files/input_file.h"

namespace fs = std::filesystem;

namespace {

// Each file is read alone and let go before the next, so a folder of many
// takes no more memory than its largest file: each file's own limit holds,
// the whole needs none.
FolderBudget OneFileAtATime() {
    return {std::numeric_limits<std::uint64_t>::max(), std::numeric_limits<std::size_t>::max()};
}

// The folder's page files, by name.
std::vector<std::string> PageFiles(const fs::path& pages, std::vector<std::string>& problems) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator entry(pages, error), end; !error && entry != end; entry.increment(error)) {
        if (IsPageFileName(entry->path().filename().string())) names.push_back(entry->path().string());
    }
    if (error) problems.push_back(ShownName(pages.string()) + ": cannot list the folder: " + error.message());
    std::sort(names.begin(), names.end());
    return names;
}

// The word, or the name its possessive is of (Luc's of a Luc on the word
// list), is known.
bool Known(const std::string& word, Hunspell& speller) {
    if (speller.spell(word)) return true;
    const bool possessive = word.size() > 2 && word[word.size() - 2] == '\'' && std::toupper(word.back()) == 'S';
    return possessive && speller.spell(word.substr(0, word.size() - 2));
}

// The warning's text after "FILE:LINE: ", with Hunspell's best guess; a
// guess takes it a while, so each word is guessed at once.
class UnknownWords {
public:
    UnknownWords(Hunspell& speller, std::string wordList) : speller_(speller), wordList_(std::move(wordList)) {}

    std::string Warning(const std::string& word) {
        auto [said, isNew] = said_.try_emplace(word);
        if (isNew) {
            said->second = "warning: " + QuotedText(word) + " is in neither the dictionary nor " + wordList_;
            if (const std::vector<std::string> guesses = speller_.suggest(word); !guesses.empty()) {
                said->second += " (did you mean " + QuotedText(guesses.front()) + "?)";
            }
        }
        return said->second;
    }

private:
    Hunspell& speller_;
    const std::string wordList_;
    std::map<std::string, std::string> said_;
};

}  // namespace

SpellingReport CheckIssueSpelling(const std::string& folder, const SpellingDictionary& dictionary) {
    SpellingReport report;
    for (const std::string& file : {dictionary.affixes, dictionary.words}) {
        std::error_code error;
        if (!fs::is_regular_file(file, error)) {
            report.problems.push_back(file + ": no such dictionary file; the spelling check needs Hunspell's "
                                             "English dictionary (Debian: the package hunspell-en-us)");
            return report;
        }
    }
    Hunspell speller(dictionary.affixes.c_str(), dictionary.words.c_str());

    FolderBudget budget = OneFileAtATime();
    const std::string wordListPath = (fs::path(folder) / kIssueWordList).string();
    const std::string wordList = ShownName(wordListPath);
    if (std::error_code error; fs::exists(fs::symlink_status(wordListPath, error))) {
        const InputFile list = ReadFolderFile(wordListPath, kTextInputLimit, budget);
        if (!list.error.empty()) report.problems.push_back(wordList + ": " + FailureText(list));
        for (const std::string& word : WordListWords(list.text)) speller.add(word);
    }

    UnknownWords unknown(speller, wordList);
    for (const std::string& path : PageFiles(fs::path(folder) / "pages", report.problems)) {
        const std::string shown = ShownName(path);
        const InputFile page = ReadFolderFile(path, kTextInputLimit, budget);
        if (!page.error.empty()) {
            report.problems.push_back(shown + ": " + FailureText(page));
            continue;
        }
        for (const PageWord& word : PageTextWords(page.text)) {
            if (!Known(word.word, speller)) {
                report.warnings.push_back(shown + ":" + std::to_string(word.line) + ": " + unknown.Warning(word.word));
            }
        }
    }
    return report;
}
