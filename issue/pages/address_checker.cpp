#include "issue/pages/address_checker.h"

#include <set>
#include <string_view>
#include <unordered_map>

#include "app/stop_address.h"
#include "issue/pages/catalogue_checker.h"
#include "lib/cli/quoted_text.h"

namespace {

// The file names the reader's archive keeps for its own pages and pictures:
// the contents page (index.html) and the title picture (pictures/title.png).
constexpr std::string_view kArchiveNames[] = {"index", "title"};

struct Claim {
    std::string what;  // "the item 'MEMBERS'", "screen 2 of the item 'BBS'"
    int line;
    std::string path;
};

class AddressCheck {
public:
    AddressCheck(const SourceCatalogue& catalogue, const std::vector<SourceSequence>& sequences,
                 std::vector<PageProblem>& problems)
        : catalogue_(catalogue), problems_(problems) {
        for (const SourceSequence& sequence : sequences) screens_.emplace(sequence.name, sequence.screens.size());
    }

    // In magazine order, as the map makes the stops: the first stop keeps
    // its address, a later one is refused.
    void Run() {
        const SourceMenu* main = MenuNamed(catalogue_, kMainMenuName);
        if (main == nullptr) return;
        Take({"the main menu", main->sourceLine, std::string(kMainMenuAddress)});
        Items(*main, "", true);
    }

private:
    void Items(const SourceMenu& menu, const std::string& prefix, bool opensMenus) {
        for (const SourceItem& item : menu.items) {
            const std::string word = AddressWord(item.label);
            const std::string what = "the item " + QuotedText(item.label);
            if (word.empty()) {
                // A label without a glyph is refused as empty already.
                if (item.label.find_first_not_of(' ') != std::string::npos) {
                    Report(item.sourceLine, what + " gives no address: a label needs a letter or a digit");
                }
                continue;
            }
            const std::string path = prefix + word;
            if (OpensMenu(item)) {
                const SourceMenu* opened = MenuNamed(catalogue_, item.opens);
                // Only the main menu opens menus, none the main menu: refused elsewhere.
                if (!opensMenus || opened == nullptr || opened == &menu) continue;
                if (Take({what, item.sourceLine, path})) Items(*opened, path + "/", false);
                continue;
            }
            const auto screens = screens_.find(item.opens);
            const std::size_t count = screens == screens_.end() ? 0 : screens->second;
            for (std::size_t n = 1; n <= count; ++n) {
                if (!Take({"screen " + std::to_string(n) + " of " + what, item.sourceLine,
                           path + "/" + std::to_string(n)})) {
                    break;
                }
            }
        }
    }

    // False when the stop's file name is taken: said once, at its line.
    bool Take(Claim claim) {
        const std::string name = AddressFileName(claim.path);
        const std::string address = "the address " + QuotedText(claim.path) + " of " + claim.what;
        for (const std::string_view kept : kArchiveNames) {
            if (name == kept) {
                Report(claim.line, address + " makes the file name " + QuotedText(name) +
                                       ", which the reader's archive keeps for its own");
                return false;
            }
        }
        const auto [owner, fresh] = names_.emplace(name, claim);
        if (fresh) return true;
        const Claim& first = owner->second;
        const std::string at = " at line " + std::to_string(first.line);
        Report(claim.line, first.path == claim.path
                               ? address + " is already the address of " + first.what + at
                               : address + " makes the file name " + QuotedText(name) + ", as the address " +
                                     QuotedText(first.path) + " of " + first.what + at + " does");
        return false;
    }

    void Report(int line, std::string message) {
        if (reported_.insert(line).second) problems_.push_back({catalogue_.file, line, std::move(message)});
    }

    const SourceCatalogue& catalogue_;
    std::vector<PageProblem>& problems_;
    std::unordered_map<std::string, std::size_t> screens_;  // sequence name -> screens
    std::unordered_map<std::string, Claim> names_;          // file name -> its stop
    std::set<int> reported_;                                // lines said already
};

}  // namespace

void CheckAddresses(const SourceCatalogue& catalogue, const std::vector<SourceSequence>& sequences,
                    std::vector<PageProblem>& problems) {
    AddressCheck(catalogue, sequences, problems).Run();
}
