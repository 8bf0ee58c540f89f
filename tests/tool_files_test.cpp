// How the runner and the build tools treat the files they are given:
// inputs that are no files or far too large, outputs that are no regular
// files, PNG headers that claim huge pictures, and offending text quoted in
// messages.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "issue/assets/asset_error.h"
#include "issue/assets/asset_tool.h"
#include "issue/assets/font_sheet.h"
#include "issue/assets/title_picture.h"
#include "lib/cli/quoted_text.h"
#include "lib/files/input_file.h"
#include "lib/files/output_file.h"
#include "lib/png/png_io.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;

// A temporary folder for one test, removed with all its contents on destruction. It also lists its
// entries, so tests can see that no stray or temporary file was left.
class Scratch {
public:
    Scratch() {
        std::string name = (fs::temp_directory_path() / "newsmag_files_XXXXXX").string();
        // mkdtemp fills in the XXXXXX of the buffer in place and returns that buffer, which
        // becomes the folder's path.
        path_ = mkdtemp(name.data());
    }
    ~Scratch() { fs::remove_all(path_); }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    // The names in the folder, to see that nothing was left behind.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        // Only file names, sorted, so the result compares with a literal vector whatever order the
        // directory gives.
        for (const auto& entry : fs::directory_iterator(path_)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    fs::path path_;
};

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const std::string& path) {
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

// Zero or a negative count gives an empty string.
std::string Repeated(const std::string& text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) repeated += text;
    return repeated;
}

// Cut after 40 characters of what is shown, escapes counted as shown.
TEST(QuotedText, EscapesControlBytesAndCutsLongText) {
    // The last two cases show where the cut falls. Ten million x's keep the first 40 and gain
    // "...". Eleven NUL bytes show as ten \x00 escapes, which make 40 shown characters, so the
    // eleventh is cut.
    const struct {
        std::string text;
        std::string quoted;
    } cases[] = {
        {"abc", "'abc'"},
        {"10\r", "'10\\r'"},
        {"\x1b]0;title\x07", "'\\x1b]0;title\\x07'"},
        {std::string("a\0b", 3), "'a\\x00b'"},
        {"tab\there\n", "'tab\\there\\n'"},
        {"back\\slash", "'back\\\\slash'"},
        {"\xc3\xa9\x7f", "'\\xc3\\xa9\\x7f'"},
        {std::string(40, 'x'), "'" + std::string(40, 'x') + "'"},
        {std::string(10'000'000, 'x'), "'" + std::string(40, 'x') + "'..."},
        {std::string(11, '\0'), "'" + Repeated("\\x00", 10) + "'..."},
    };
    // The expected form is printed on failure so the failing case can be told apart.
    for (const auto& c : cases) EXPECT_EQ(QuotedText(c.text), c.quoted) << c.quoted;
}

// Plain names read as they are; anything that could steer a terminal, or
// is no text, quotes the name whole.
TEST(ShownName, ShowsPlainNamesAsTheyAreAndQuotesTheOthersWhole) {
    // Valid UTF-8 such as é is shown as it is, but a C1 control, a direction override, a truncated
    // sequence or an overlong sequence each cause quoting. An apostrophe alone causes none and
    // stays unescaped inside quotes. There is no 40-character cut here: all 100 x's appear.
    const struct {
        std::string name;
        std::string shown;
    } cases[] = {
        {"issue/pages/members.txt", "issue/pages/members.txt"},
        {"pages/caf\xc3\xa9.txt", "pages/caf\xc3\xa9.txt"},
        {"pages/\x1b[2J.txt", "'pages/\\x1b[2J.txt'"},
        {"a\nb:1: ok", "'a\\nb:1: ok'"},
        {"\x1b]52;c;aGk=\x07", "'\\x1b]52;c;aGk=\\x07'"},
        {"c1 \xc2\x9b" "2J", "'c1 \\xc2\\x9b2J'"},            // CSI as a C1 control
        {"rtl \xe2\x80\xae", "'rtl \\xe2\\x80\\xae'"},  // a direction override
        {"bad \xc3", "'bad \\xc3'"},
        {"overlong \xc0\xaf", "'overlong \\xc0\\xaf'"},
        {"it's", "'it's'"},
        {"p" + std::string(100, 'x') + "\x07", "'p" + std::string(100, 'x') + "\\x07'"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShownName(c.name), c.shown) << c.shown;
}

TEST(InputFile, ReadsAFileWholeAndRefusesWhatIsNone) {
    Scratch dir;
    WriteText(dir / "ten", "0123456789");
    fs::create_directory(dir / "folder");
    // opened tells whether the open itself succeeded: a missing file fails there, while a folder
    // or /proc/self/mem opens and then fails on reading. A limit equal to the size passes and one
    // byte less refuses. 1 << 20 is shown as 1 MiB, and /dev/zero never ends, so only the limit
    // stops it.
    const struct {
        std::string path;
        std::size_t limit;
        std::string error;
        bool opened;
    } cases[] = {
        {dir / "ten", 10, "", true},
        {dir / "ten", 9, "it is larger than 9 bytes, the limit", true},
        {dir / "missing", 10, "No such file or directory", false},
        {dir / "folder", 10, "Is a directory", true},
        {"/dev/zero", 1u << 20, "it is larger than 1 MiB, the limit", true},
        {"/proc/self/mem", 10, "Input/output error", true},
    };
    for (const auto& c : cases) {
        const InputFile input = ReadInputFile(c.path, c.limit);
        EXPECT_EQ(input.error, c.error) << c.path;
        EXPECT_EQ(input.opened, c.opened) << c.path;
        // Text is kept only without an error; a file over the limit yields nothing, not its first
        // bytes.
        EXPECT_EQ(input.text, c.error.empty() ? "0123456789" : "") << c.path;
    }
}

// A named pipe would hold open() until a writer came, a device or a socket
// never ends like a file: a regular file is the only input, and an entry of
// someone else's folder is not even a link to one.
TEST(InputFile, TakesRegularFilesOnlyAndRefusesTheRestAtOnce) {
    Scratch dir;
    WriteText(dir / "ten", "0123456789");
    fs::create_symlink(dir / "ten", dir / "link");
    fs::create_directory(dir / "folder");
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    // Binding a Unix socket leaves a socket entry in the folder, to be refused like the pipe.
    const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = dir / "socket";
    // sun_path must hold the path and a terminating zero. std::copy writes no zero, so the
    // zero-initialised address supplies it.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    ASSERT_EQ(bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    {
        std::ofstream sparse(dir / "sparse", std::ios::binary);
        // Seeking to 2^30 - 1 and writing one byte gives a 1 GiB file holding almost no data,
        // which is refused by its size.
        sparse.seekp((1 << 30) - 1);
        sparse.put('x');
    }
    const std::string link = "it is a symbolic link, not a regular file";
    // regular is the error of ReadRegularFile, which follows the link to ten. folderEntry is the
    // error of ReadFolderFile, which refuses the link itself.
    const struct {
        std::string path;
        std::string regular, folderEntry;  // the errors of each way of reading
    } cases[] = {
        {dir / "ten", "", ""},
        {dir / "link", "", link},
        {dir / "fifo", "it is a named pipe, not a regular file", "it is a named pipe, not a regular file"},
        {dir / "socket", "it is a socket, not a regular file", "it is a socket, not a regular file"},
        {"/dev/null", "it is a device, not a regular file", "it is a device, not a regular file"},
        {dir / "folder", "Is a directory", "Is a directory"},
        {dir / "sparse", "it is larger than 10 bytes, the limit", "it is larger than 10 bytes, the limit"},
    };
    for (const auto& c : cases) {
        // A fresh budget for each case, far above these files, so earlier reads use up nothing
        // later ones need.
        FolderBudget budget{1u << 20, 100};
        const InputFile regular = ReadRegularFile(c.path, 10);
        const InputFile entry = ReadFolderFile(c.path, 10, budget);
        EXPECT_EQ(regular.error, c.regular) << c.path;
        EXPECT_EQ(entry.error, c.folderEntry) << c.path;
        EXPECT_EQ(entry.text, c.folderEntry.empty() ? "0123456789" : "") << c.path;
    }
    // Only the descriptor is closed; the socket's entry goes with the folder.
    close(listening);
}

// Links to one file cost no disk but would each be held in memory: every
// read takes its share of the folder's budget.
TEST(InputFile, AFoldersFilesTakeFromOneBudget) {
    Scratch dir;
    WriteText(dir / "ten", "0123456789");
    // Three hard links to one 10-byte file: the disk holds it once, but each read counts.
    for (const char* name : {"a", "b", "c"}) fs::create_hard_link(dir / "ten", dir / name);
    // As the messages show, the first field bounds the bytes and the second the number of files.
    // With {30, 3}, three reads of 10 make exactly 30 and pass. With 29 bytes the third read makes
    // 30 and fails, and with 2 files the third is one too many.
    const struct {
        FolderBudget budget;
        std::string thirdError;
    } cases[] = {
        {{30, 3}, ""},
        {{29, 3}, "the folder's files come to more than 29 bytes, the limit"},
        {{30, 2}, "the folder holds more than 2 files to read, the limit"},
    };
    // Taken by value, because the array is const and the reads draw the budget down.
    for (auto c : cases) {
        EXPECT_EQ(ReadFolderFile(dir / "a", 10, c.budget).error, "");
        EXPECT_EQ(ReadFolderFile(dir / "b", 10, c.budget).error, "");
        const InputFile third = ReadFolderFile(dir / "c", 10, c.budget);
        EXPECT_EQ(third.error, c.thirdError);
        EXPECT_EQ(third.text, c.thirdError.empty() ? "0123456789" : "");
    }
}

TEST(OutputFile, ReplacesARegularFileKeepingItsModeAndLeavesNothingElse) {
    Scratch dir;
    const std::string out = dir / "out.cpp";
    ASSERT_EQ(WriteOutputFile(out, "first\n"), "");
    // umask is read only by setting it, so it is set to 0 and put straight back. A new file gets
    // 0666 without the mask's bits.
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(fs::status(out).permissions(), static_cast<fs::perms>(0666 & ~mask));

    // The replacement must keep a mode the file already has, not reset it to the umask default.
    fs::permissions(out, static_cast<fs::perms>(0640));
    ASSERT_EQ(WriteOutputFile(out, "second\n"), "");
    EXPECT_EQ(ReadText(out), "second\n");
    EXPECT_EQ(fs::status(out).permissions(), static_cast<fs::perms>(0640));
    // A single entry shows that no temporary file was left beside the output.
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.cpp"});
}

TEST(OutputFile, RefusesWhatIsNoRegularFileAndLeavesItAlone) {
    Scratch dir;
    fs::create_directory(dir / "folder");
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    WriteText(dir / "target", "kept\n");
    fs::create_symlink(dir / "target", dir / "link");
    // The names before the writes, to show that no refused write leaves anything behind.
    const std::vector<std::string> before = dir.Names();

    const struct {
        std::string path;
        std::string error;
    } cases[] = {
        {dir / "folder", "cannot write the file: it exists and is not a regular file"},
        {dir / "fifo", "cannot write the file: it exists and is not a regular file"},
        {dir / "link", "cannot write the file: it exists and is not a regular file"},
        {dir / "missing/out.cpp", "cannot write the file: No such file or directory"},
    };
    for (const auto& c : cases) EXPECT_EQ(WriteOutputFile(c.path, "text\n"), c.error) << c.path;
    // The missing parent folder is reported with the system's message and is not created.
    EXPECT_EQ(dir.Names(), before);
    EXPECT_TRUE(fs::is_empty(dir / "folder"));
    EXPECT_EQ(fs::status(dir / "fifo").type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_symlink(dir / "link"));
    // The link was refused, not followed, so its target keeps its text.
    EXPECT_EQ(ReadText(dir / "target"), "kept\n");
}

TEST(OutputSet, PutsEveryFileInPlaceOrNone) {
    Scratch dir;
    WriteText(dir / "old.txt", "old\n");
    WriteText(dir / "target", "kept\n");
    fs::create_symlink(dir / "target", dir / "link");
    {
        // This set is destroyed at the end of the block without Commit.
        OutputSet files;
        ASSERT_EQ(files.Add(dir / "old.txt", "new\n"), "");
        ASSERT_EQ(files.Add(dir / "new.txt", "new\n"), "");
        EXPECT_EQ(files.Add(dir / "link", "new\n"), dir / "link" + ": cannot write the file: it exists and is not a regular file");
        // Stopped before Commit: the temporaries go, the outputs stay as they were.
    }
    // new.txt never appears and no temporary remains, so the outputs are as they were.
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"link", "old.txt", "target"}));
    EXPECT_EQ(ReadText(dir / "old.txt"), "old\n");

    OutputSet files;
    ASSERT_EQ(files.Add(dir / "old.txt", "new\n"), "");
    ASSERT_EQ(files.Add(dir / "new.txt", "new\n"), "");
    // Add only stages the new text; old.txt changes only when Commit runs.
    EXPECT_EQ(ReadText(dir / "old.txt"), "old\n");
    ASSERT_EQ(files.Commit(), "");
    // After Commit, new.txt exists and old.txt holds the new text, with no temporary left.
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"link", "new.txt", "old.txt", "target"}));
    EXPECT_EQ(ReadText(dir / "old.txt"), "new\n");
    EXPECT_EQ(ReadText(dir / "target"), "kept\n");
}

TEST(CreateNewFile, NeverTakesANameThatExists) {
    Scratch dir;
    EXPECT_EQ(CreateNewFile(dir / "a.png", "first"), 0);
    // The result is an errno value, 0 on success. An existing name is refused and keeps its text.
    EXPECT_EQ(CreateNewFile(dir / "a.png", "second"), EEXIST);
    fs::create_symlink(dir / "elsewhere", dir / "dangling");
    // A dangling link counts as an existing name: it is not followed, so no file named elsewhere
    // appears.
    EXPECT_EQ(CreateNewFile(dir / "dangling", "third"), EEXIST);
    EXPECT_EQ(CreateNewFile(dir / "missing/b.png", "fourth"), ENOENT);
    EXPECT_EQ(ReadText(dir / "a.png"), "first");
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"a.png", "dangling"}));
}

// A valid indexed PNG of 1 x 1 whose header then claims width x height,
// with the header's checksum made right again: a file of a few dozen bytes
// that asks for any amount of memory.
std::string PngClaiming(const Scratch& dir, std::uint32_t width, std::uint32_t height) {
    // A 1 x 1 picture from the project's own writer, read back as bytes to be patched.
    WriteIndexedPng(dir / "small.png", {1, 1, {0}, {{1, 2, 3}}});
    std::string bytes = ReadText(dir / "small.png");
    // Signature (8), IHDR length (4), "IHDR" (4), width, height, ..., CRC.
    for (int i = 0; i < 4; ++i) {
        // PNG numbers are big-endian, so byte i takes bits 31 - 8i down to 24 - 8i. That puts the
        // width in bytes 16..19 and the height in 20..23.
        bytes[16 + i] = static_cast<char>(width >> (24 - 8 * i));
        bytes[20 + i] = static_cast<char>(height >> (24 - 8 * i));
    }
    const auto* chunk = reinterpret_cast<const Bytef*>(bytes.data() + 12);
    // The IHDR checksum covers the chunk type and its 13 data bytes: 17 bytes from offset 12. It
    // is stored right after them at offset 29, so a reader that checks CRCs still accepts the
    // header.
    const uLong crc = crc32(0, chunk, 4 + 13);
    for (int i = 0; i < 4; ++i) bytes[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
    return bytes;
}

TEST(PngHeaderSize, IsCheckedBeforeThePixelsAreAllocated) {
    Scratch dir;
    WriteText(dir / "font.txt", "glyph-size 2 3\ncolumns 2\npixels 0-7\ncharacters ABC\n");
    // 30000 x 30000 is 900 million pixels and 1000000 x 1000000 is 10^12, too many for 32 bits.
    // Each must be refused from the header alone.
    for (const std::uint32_t size : {30'000u, 1'000'000u}) {
        const std::string claimed = std::to_string(size) + " x " + std::to_string(size);
        WriteText(dir / "huge.png", PngClaiming(dir, size, size));
        // Each converter has a fixed expected size and compares it with the header before touching
        // pixels.
        try {
            ConvertTitlePicture(dir / "huge.png");
            ADD_FAILURE() << "title of " << claimed << " was accepted";
        } catch (const AssetError& error) {
            EXPECT_EQ(error.what(), dir / "huge.png" + ": picture is " + claimed +
                                        " pixels, expected 164 x 200");
        }
        try {
            ConvertFont(dir / "font.txt", dir / "huge.png");
            ADD_FAILURE() << "font sheet of " << claimed << " was accepted";
        } catch (const AssetError& error) {
            // The expected sheet size follows from font.txt's glyph size, columns and number of
            // characters.
            EXPECT_EQ(error.what(), dir / "huge.png" + ": sheet is " + claimed +
                                        " pixels, expected 6 x 8 (3 glyphs of 2 x 3 in rows of 2)");
        }
        // Without a size of its own the reader still has a limit.
        try {
            // The reader has no expected size here, yet it still refuses the picture as too large.
            ReadIndexedPng(dir / "huge.png");
            ADD_FAILURE() << claimed << " was accepted";
        } catch (const PngError& error) {
            EXPECT_EQ(error.what(), dir / "huge.png" + ": picture of " + claimed +
                                        " pixels is too large");
        }
    }
}

TEST(PngHeaderSize, TheConverterSaysWhichFileAndWritesNothing) {
    Scratch dir;
    WriteText(dir / "huge.png", PngClaiming(dir, 30'000, 30'000));
    fs::create_directory(dir / "folder");
    // Every argument but the three given names a real asset of the source tree, so each case fails
    // only on its one bad input or output.
    const auto arguments = [&](const std::string& title, const std::string& palette,
                               const std::string& output) {
        return std::vector<std::string>{
            "--title-picture", title, "--icon-picture", SourcePath("assets/icon_picture.png"),
            "--menu-palette", palette,
            "--large-font", SourcePath("assets/fonts/large_font.txt"),
            SourcePath("assets/fonts/large_font.png"),
            "--menu-font", SourcePath("assets/fonts/menu_font.txt"),
            SourcePath("assets/fonts/menu_font.png"), "--output", output};
    };
    const std::string title = SourcePath("assets/title_picture.png");
    const std::string palette = SourcePath("assets/menu_palette.txt");
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {arguments(dir / "huge.png", palette, dir / "out.cpp"),
         dir / "huge.png" + ": picture is 30000 x 30000 pixels, expected 164 x 200"},
        {arguments(dir / "folder", palette, dir / "out.cpp"),
         dir / "folder" + ": cannot read the file: Is a directory"},
        {arguments(title, dir / "folder", dir / "out.cpp"),
         dir / "folder" + ": cannot read the file: Is a directory"},
        {arguments(title, "/dev/zero", dir / "out.cpp"),
         "/dev/zero: cannot read the file: it is a device, not a regular file"},
        {arguments(title, palette, dir / "folder"),
         dir / "folder" + ": cannot write the file: it exists and is not a regular file"},
    };
    // A fresh stream per case, so only this run's message is checked.
    for (const auto& c : cases) {
        std::ostringstream errors;
        // Every case ends with the input-error code and exactly one line naming the offending
        // file.
        EXPECT_EQ(RunAssetTool(c.arguments, errors), kAssetToolInputError) << c.message;
        EXPECT_EQ(errors.str(), c.message + "\n");
        // The listing stays at the test's own three entries: out.cpp is never created, and
        // small.png is what PngClaiming left.
        EXPECT_EQ(dir.Names(), (std::vector<std::string>{"folder", "huge.png", "small.png"}));
    }
}

}  // namespace
