// The tips file as successive Tip of the Day dialogs read it: order and wrap-around, a
// replaced file, files without tips, and the "[Tip]" keys in the settings file.
#include "app/tips/tips_reader.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "settings/ini_file.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

// Comments of all three kinds, empty lines (LF and CR LF) and three tips.
const char* const kTips =
    "; the tips of a test\n"
    " indented comment\n"
    "\tcomment after a tab\n"
    "\n"
    "First tip\r\n"
    "\r\n"
    "Second tip\n"
    "; between\n"
    "Third tip";  // no line end on the last line

class TipsReaderTest : public ::testing::Test {
protected:
    // One call plays one whole dialog. The reader is destroyed on return, which stores its
    // position, and the next call carries on from there through the same store.
    std::string Tip() {
        TipsReader reader(tips, store);
        EXPECT_EQ(reader.TakeError(), "");
        return reader.tip();
    }
    std::string Ini(const std::string& key) {
        auto value = IniFile::Parse(test::TempDir::Read(ini)).Get("Tip", key);
        return value ? *value : "<none>";
    }
    // Sets the file's access and modification times to a whole second without changing its text.
    void Touch(std::time_t when) {
        const timespec times[2] = {{when, 0}, {when, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, tips.c_str(), times, 0), 0);
    }

    // The order of these members matters: the tips file and the settings path are made from dir,
    // and the store from ini, so each must be declared after what it uses.
    test::TempDir dir;
    std::filesystem::path tips = dir.Write("tvxtips.txt", kTips);
    std::filesystem::path ini = dir / "tarvex.ini";
    TipProfileStore store{ini};
};

TEST_F(TipsReaderTest, EachDialogShowsTheNextTipAndWrapsAround) {
    std::vector<std::string> shown;
    for (int i = 0; i < 5; ++i) shown.push_back(Tip());
    EXPECT_EQ(shown, (std::vector<std::string>{"First tip", "Second tip", "Third tip", "First tip",
                                               "Second tip"}));
    // Next Tip inside one dialog follows the same order.
    TipsReader reader(tips, store);
    // Five dialogs over three tips ended on the second, so the stored position leads to the third
    // here.
    EXPECT_EQ(reader.tip(), "Third tip");
    ASSERT_TRUE(reader.Next());
    EXPECT_EQ(reader.tip(), "First tip");
}

TEST_F(TipsReaderTest, AReplacedFileStartsAgainAtItsFirstTip) {
    Touch(1'000'000'000);
    EXPECT_EQ(Tip(), "First tip");
    EXPECT_EQ(Tip(), "Second tip");
    EXPECT_EQ(Ini("TimeStamp"), FileTimeText(1'000'000'000));
    // The text is the same as before; the changed time alone makes the reader forget its position
    // and begin again.
    Touch(1'100'000'000);
    EXPECT_EQ(Tip(), "First tip");
    EXPECT_EQ(Ini("TimeStamp"), FileTimeText(1'100'000'000));
}

TEST_F(TipsReaderTest, StoredPositionsOutsideTheFile) {
    Tip();  // stores the time stamp
    struct Case {
        const char* filePos;
        const char* tip;
        const char* error;
    };
    const Case cases[] = {
        {"100000", "First tip", ""},   // past the end: wraps to the first tip
        {"-5", "", kTipsTroubleText},  // cannot be positioned
    };
    for (const Case& c : cases) {
        // Written anew for each case, because the reader of the case before stored its own
        // position when it was destroyed.
        ASSERT_TRUE(store.Write("FilePos", c.filePos));
        TipsReader reader(tips, store);
        EXPECT_EQ(reader.tip(), c.tip) << c.filePos;
        EXPECT_EQ(reader.TakeError(), c.error) << c.filePos;
    }
}

TEST_F(TipsReaderTest, AFileWithoutTipsEndsAfterOnePass) {
    // With no tip to find, the search has to stop after going round once instead of wrapping for
    // ever. Next() searches again, fails too and reports the trouble again.
    for (const char* text : {"", "; only\n comments\n\n\t\n\r\n", "; no line end"}) {
        dir.Write("tvxtips.txt", text);
        TipsReader reader(tips, store);
        EXPECT_EQ(reader.TakeError(), kTipsTroubleText) << ::testing::PrintToString(text);
        EXPECT_FALSE(reader.Next());
        EXPECT_EQ(reader.TakeError(), kTipsTroubleText);
    }
}

TEST_F(TipsReaderTest, BinaryAndOverlongLinesGiveBoundedTips) {
    // Longer than kMaxTipLength, so the tip is cut at that length and the remainder of the line
    // must be skipped.
    std::string binary(3000, 'x');
    binary += "\n";
    // Every byte value, zero included, on a single line: the line feed is replaced by an 'n'
    // because it would split the line in two.
    for (int i = 0; i < 256; ++i) binary += static_cast<char>(i == '\n' ? 'n' : i);
    binary += "\nafter\n";
    dir.Write("tvxtips.txt", binary);
    TipsReader reader(tips, store);
    EXPECT_EQ(reader.tip(), std::string(kMaxTipLength, 'x'));
    ASSERT_TRUE(reader.Next());
    EXPECT_LE(reader.tip().size(), kMaxTipLength);
    ASSERT_TRUE(reader.Next());
    EXPECT_EQ(reader.tip(), "after") << "the rest of the long line is no tip of its own";
}

TEST_F(TipsReaderTest, AMissingFileSaysSoAndStoresNothing) {
    {
        // The inner block makes the reader's destructor run before the check below, since the
        // destructor is where a position would be stored.
        TipsReader reader(dir / "none.txt", store);
        EXPECT_FALSE(reader.HasFile());
        EXPECT_EQ(reader.tip(), kTipsMissingText);
        EXPECT_FALSE(reader.Next());
    }
    EXPECT_FALSE(std::filesystem::exists(ini));
}

TEST_F(TipsReaderTest, TheKeysWrittenOnCloseAndOnDestruction) {
    dir.Write("tarvex.ini", "[File]\nPath=/data\n");
    {
        TipsReader reader(tips, store);
        EXPECT_TRUE(reader.showAtStartup());
        // The stored value is the reverse of the box: Close(false) writes StartUp=1, which means
        // not at start-up, and Close(true) writes 0.
        reader.Close(false);  // "&Close" with the box cleared
        EXPECT_EQ(Ini("StartUp"), "1");
        EXPECT_EQ(Ini("FilePos"), "<none>") << "the position is stored when the dialog goes";
    }
    const std::string afterFirst = Ini("FilePos");
    // The position is that of the byte after the shown tip's line end. "First tip" begins at byte
    // 61 and its CR LF at 70, so 72 is stored, the start of the empty line that follows.
    EXPECT_EQ(afterFirst, std::to_string(std::string(kTips).find("\r\n\r\n") + 2));
    {
        TipsReader reader(tips, store);  // Escape: nothing but the position
        EXPECT_FALSE(reader.showAtStartup());
    }
    EXPECT_EQ(Ini("StartUp"), "1");
    // The second reader went on from byte 72 to the next tip, so the position has moved although
    // Close was never called.
    EXPECT_NE(Ini("FilePos"), afterFirst);
    {
        TipsReader reader(tips, store);
        reader.Close(true);
    }
    EXPECT_EQ(Ini("StartUp"), "0");
    EXPECT_EQ(IniFile::Parse(test::TempDir::Read(ini)).Get("File", "Path"), "/data")
        << "other keys stay";
}

}  // namespace
}  // namespace tarvex
