/*
 * Runs the command. It checks for exactly two non-option arguments, reads the score, builds the
 * module in memory and only then writes the output file, so a bad score writes nothing. Each error
 * goes to errors, prefixed by the file it concerns.
 */
#include "tools/music/score_tool.h"

#include "lib/cli/quoted_text.h"
#include "lib/files/input_file.h"
#include "lib/files/output_file.h"
#include "tools/music/score_parser.h"
#include "tools/music/xm_writer.h"

int RunScoreTool(const std::vector<std::string>& arguments, std::ostream& errors) {
    if (arguments.size() != 2 || arguments[0].starts_with("-") || arguments[1].starts_with("-")) {
        // Only a word that starts with '-' and is not '-' alone is named as an unknown option.
        // Every usage error prints the usage line.
        if (!arguments.empty() && arguments[0].starts_with("-") && arguments[0] != "-") {
            errors << "newsmag-score: unknown option " << QuotedText(arguments[0]) << "\n";
        }
        errors << "usage: newsmag-score SCORE OUT.xm\n";
        return kScoreToolUsageError;
    }
    const std::string& path = arguments[0];
    const InputFile input = ReadInputFile(path, kTextInputLimit);
    if (!input.error.empty()) {
        errors << path << ": " << FailureText(input) << "\n";
        return kScoreToolInputError;
    }
    std::string module;
    try {
        module = WriteXmModule(ParseScore(input.text));
    } catch (const ScoreError& error) {
        // A line number of 0 means the whole score, printed as "path: problem" with no line.
        errors << path << ":" << (error.line > 0 ? std::to_string(error.line) + ":" : "") << " " << error.what()
               << "\n";
        return kScoreToolInputError;
    }
    const std::string& output = arguments[1];
    if (const std::string error = WriteOutputFile(output, module); !error.empty()) {
        errors << output << ": " << error << "\n";
        return kScoreToolInputError;
    }
    return 0;
}
