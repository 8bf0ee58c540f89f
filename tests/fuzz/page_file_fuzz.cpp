// Feeds arbitrary text to the page compiler as one of the real page files:
// the first byte chooses which one it replaces, so that a sound file goes
// on through the catalogue checks to the code generator.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "assets/resources.h"
#include "issue/pages/page_compiler.h"
#include "tests/fuzz/fuzz_require.h"

namespace {

std::vector<PageFile> RealPages() {
    std::vector<PageFile> files;
    for (const auto& entry : std::filesystem::directory_iterator(NEWSMAG_PAGES_DIR)) {
        if (entry.path().extension() != ".txt" || entry.path().filename() == "CMakeLists.txt") continue;
        std::ostringstream text;
        text << std::ifstream(entry.path(), std::ios::binary).rdbuf();
        files.push_back({entry.path().filename().string(), text.str()});
    }
    Require(!files.empty());
    return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<PageFile> real = RealPages();
    if (size < 1) return 0;
    std::vector<PageFile> files = real;
    PageFile& replaced = files[data[0] % files.size()];
    replaced.text.assign(reinterpret_cast<const char*>(data + 1), size - 1);

    std::vector<PageProblem> problems;
    const std::optional<std::string> code = CompilePages(files, PageFontsOf(LargeFont, MenuFont), problems);
    Require(code.has_value() == problems.empty());
    for (const PageProblem& problem : problems) {
        Require(problem.file.empty() || problem.line >= 1);
    }
    return 0;
}
