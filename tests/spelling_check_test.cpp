// The spelling check of an issue folder: which pieces of a page text are
// words, and the words that neither the dictionary nor the issue's word
// list knows, each a warning at its file and line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "issue/spelling/page_words.h"
#include "issue/spelling/spelling_check.h"
#include "issue/write_issue.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;

struct WordsCase {
    const char* text;
    const char* words;  // "LINE:WORD" each, space-separated
};

const WordsCase kWordsCases[] = {
    {" 7  1 1 |Kestrel - Marc Aubreton\n", "1:Kestrel 1:Marc 1:Aubreton"},
    // Addresses, paths, file names and numbers are no words.
    {" 8 1 1 | 23 years - KESTREL@EXAMPLE.ORG\n", "1:years"},
    {"9 1 1 |FTP.EXAMPLE.ORG /pub/qrn README.TXT qrn_news 1995\n", ""},
    // Hyphens and other marks part words; an apostrophe inside stays.
    {"9 1 1 |SUBSCRIBE QRN-NEWS (DON'T) 'quoted' end.\n", "1:SUBSCRIBE 1:QRN 1:NEWS 1:DON'T 1:quoted 1:end"},
    // Only the text after '|' is read: keywords, fields and comments are not.
    {"# a comment with wrods\nsequence MembersPages\ntitle 95 |MEMBERS :\n\nscreen # wrods\n", "3:MEMBERS"},
    {"date   |12 AUGUST 1995\r\ncredit |CODE & ART BY QRN :)\r\n", "1:AUGUST 2:CODE 2:ART 2:BY 2:QRN"},
    // A single letter is no word to check.
    {"1 1 1 |A X\n", ""},
};

TEST(PageTextWords, FindsTheWordsOfTheTexts) {
    for (const WordsCase& wordsCase : kWordsCases) {
        std::string found;
        for (const PageWord& word : PageTextWords(wordsCase.text)) {
            found += (found.empty() ? "" : " ") + std::to_string(word.line) + ":" + word.word;
        }
        EXPECT_EQ(found, wordsCase.words) << wordsCase.text;
    }
}

TEST(WordListWords, TakesWordsAndSkipsComments) {
    EXPECT_EQ(WordListWords("# names\nKestrel  Vortigan\n\tQRN # the group\n#\n"),
              (std::vector<std::string>{"Kestrel", "Vortigan", "QRN"}));
}

// The built-in issue as --write-issue writes it.
class BuiltInIssueCopy : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(WriteIssueFolder(folder_, BuiltInIssueFiles), ""); }

    // Replaces the first occurrence of what in the folder's file.
    void Change(const std::string& file, const std::string& what, const std::string& with) {
        std::string text = FileText(fs::path(folder_) / file);
        const std::size_t at = text.find(what);
        ASSERT_NE(at, std::string::npos) << what;
        std::ofstream(fs::path(folder_) / file, std::ios::binary) << text.replace(at, what.size(), with);
    }

    const ScratchFolder scratch_;
    const std::string folder_ = scratch_ / "issue";
};

TEST_F(BuiltInIssueCopy, TheBuiltInIssueIsSpeltRight) {
    const SpellingReport report = CheckIssueSpelling(folder_, kEnglishDictionary);
    EXPECT_EQ(report.warnings, std::vector<std::string>{});
    EXPECT_EQ(report.problems, std::vector<std::string>{});
}

TEST_F(BuiltInIssueCopy, APlantedMisspellingIsFoundAtItsLine) {
    Change("pages/members.txt", "Music, founder, sysop", "Music, fuonder, sysop");
    const SpellingReport report = CheckIssueSpelling(folder_, kEnglishDictionary);
    EXPECT_EQ(report.warnings,
              std::vector<std::string>{folder_ + "/pages/members.txt:11: warning: 'fuonder' is in neither the "
                                       "dictionary nor " + folder_ + "/words.txt (did you mean 'founder'?)"});
    EXPECT_EQ(report.problems, std::vector<std::string>{});
}

TEST_F(BuiltInIssueCopy, TheWordListKnowsTheIssuesNamesInAnyCase) {
    // The list's Vortigan stands for VORTIGAN too, in a title and the
    // playlist's credits alike; without it both are unknown.
    Change("pages/members.txt", "Music, founder", "VORTIGAN, founder");
    ASSERT_EQ(CheckIssueSpelling(folder_, kEnglishDictionary).warnings, std::vector<std::string>{});
    Change("words.txt", "Vortigan", "");
    const SpellingReport report = CheckIssueSpelling(folder_, kEnglishDictionary);
    ASSERT_FALSE(report.warnings.empty());
    EXPECT_TRUE(std::any_of(report.warnings.begin(), report.warnings.end(), [](const std::string& warning) {
        return warning.find("/pages/members.txt:11: warning: 'VORTIGAN' is in neither") != std::string::npos;
    }));
    for (const std::string& warning : report.warnings) {
        EXPECT_TRUE(warning.find("'Vortigan'") != std::string::npos || warning.find("'VORTIGAN'") != std::string::npos)
            << warning;
    }
}

TEST_F(BuiltInIssueCopy, WhatCannotBeReadIsAProblemAndTheRestIsChecked) {
    fs::create_symlink("members.txt", fs::path(folder_) / "pages/linked.txt");
    Change("pages/contact.txt", "|", "|Wrods ");
    const SpellingReport report = CheckIssueSpelling(folder_, kEnglishDictionary);
    EXPECT_EQ(report.problems, std::vector<std::string>{folder_ + "/pages/linked.txt: cannot open the file: it "
                                                                  "is a symbolic link, not a regular file"});
    ASSERT_EQ(report.warnings.size(), 1u);
    EXPECT_NE(report.warnings[0].find("/pages/contact.txt:"), std::string::npos) << report.warnings[0];
}

TEST_F(BuiltInIssueCopy, AMissingDictionaryIsSaid) {
    const SpellingReport report = CheckIssueSpelling(folder_, {"/nonexistent/en_US.aff", "/nonexistent/en_US.dic"});
    EXPECT_EQ(report.warnings, std::vector<std::string>{});
    EXPECT_EQ(report.problems,
              std::vector<std::string>{"/nonexistent/en_US.aff: no such dictionary file; the spelling check needs "
                                       "Hunspell's English dictionary (Debian: the package hunspell-en-us)"});
}

}  // namespace
