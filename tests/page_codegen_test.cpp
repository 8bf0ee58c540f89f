// The code generated from a page file keeps its text exactly.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "issue/pages/page_codegen.h"
#include "issue/pages/page_parser.h"
#include "tests/page_files.h"

namespace {

TEST(PageCodegen, EscapesTheCharactersThatEndOrBendALiteral) {
    std::vector<PageProblem> problems;
    const std::optional<SourceSequence> sequence =
        ParsePageFile("p.txt", kHead + "screen\n 7 1 1 |C:\\QRN?" "?/\nend exit\n", problems)
            .sequence;
    ASSERT_TRUE(sequence);
    const std::string code = GenerateSequenceCode(*sequence);
    // The generated code doubles the backslash and writes each ? as \?, so no trigraph can form in
    // the generated literal.
    EXPECT_NE(code.find(R"({7, 1, 1, "C:\\QRN\?\?/"})"), std::string::npos) << code;
}

}  // namespace
