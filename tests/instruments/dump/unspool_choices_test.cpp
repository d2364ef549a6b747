// The conversion dialog's choices as converter arguments, and its file checks.
#include "instruments/dump/unspool_choices.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/open_document_files.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace tarvex::test {
namespace {

TEST(UnspoolChoices, ArgumentsFollowTheBoxes) {
    UnspoolChoices c;
    c.input = "in.bin";
    c.output = "out.stn";
    c.qlx = true;  // ignored with "Output all data"
    // With outputAll set, the choices of kind add no arguments: the list is just an empty first
    // entry and the two file names.
    EXPECT_EQ(UnspoolArguments(c), (std::vector<std::string>{"", "in.bin", "out.stn"}));
    c.outputAll = false;
    c.marks = false;
    c.serial = false;
    // Each kind becomes a letter with 1 or 0, here on for all but marks and serial text. qlx is
    // still set from above and now counts, adding -T0; the fresh choices below get no -T argument.
    EXPECT_EQ(UnspoolArguments(c),
              (std::vector<std::string>{"", "in.bin", "out.stn", "-R1", "-M0", "-D1", "-P1", "-U1",
                                        "-F1", "-S0", "-T0"}));
    // Starting over also clears the two names, so they come out as empty strings but keep their
    // places.
    c = UnspoolChoices{};
    c.outputAll = false;
    c.readings = c.marks = c.discontinuities = c.pauses = c.unpauses = c.fieldNotes = c.serial =
        false;
    EXPECT_EQ(UnspoolArguments(c), (std::vector<std::string>{"", "", "", "-R0", "-M0", "-D0", "-P0",
                                                             "-U0", "-F0", "-S0"}));
}

TEST(UnspoolChoices, FileChecksInOrder) {
    TempDir dir;
    const std::string in = dir.Write("in.bin", "dump").string();
    const std::string old = dir.Write("old.stn", "kept").string();
    ScriptedMessages messages;
    EXPECT_FALSE(CheckUnspoolFiles("", "x"));
    EXPECT_EQ(messages.last(), "Empty name for input file!");
    EXPECT_FALSE(CheckUnspoolFiles(in, ""));
    EXPECT_EQ(messages.last(), "Empty name for output file!");
    EXPECT_FALSE(CheckUnspoolFiles(in, in));
    EXPECT_EQ(messages.last(), "Input and output files should be different!");
    // Answers are queued before the call that asks; No makes the check fail and leaves the old
    // file as it was.
    messages.Answer(MsgAnswer::No);
    EXPECT_FALSE(CheckUnspoolFiles(in, old));
    EXPECT_EQ(messages.last(), "Output file exists. Would you like to overwrite?");
    messages.Answer(MsgAnswer::Yes);
    EXPECT_TRUE(CheckUnspoolFiles(in, old));
    EXPECT_EQ(TempDir::Read(old), "kept");  // confirmed, yet not emptied before the conversion
    EXPECT_FALSE(CheckUnspoolFiles((dir / "missing.bin").string(), (dir / "new.stn").string()));
    EXPECT_EQ(messages.last(),
              "Can not open T-430/431 binary file\nPlease check file name and try again.");
    EXPECT_FALSE(CheckUnspoolFiles(in, (dir / "no" / "new.stn").string()));
    EXPECT_EQ(messages.last(),
              "Can not open T-430/431 output ASCII file\nPlease check file name and try again.");
    // An open survey's file is refused before the question, not after a Yes.
    const int survey = 0;
    // The address of survey serves as the owner of the file name, so the same address must be
    // given to ForgetOpenDocument, or old.stn would stay listed as open.
    NoteOpenDocumentFile(&survey, old);
    messages.Clear();
    // This Yes is never used: the refusal comes before the overwrite question, so the text below
    // is the one message shown.
    messages.Answer(MsgAnswer::Yes);
    EXPECT_FALSE(CheckUnspoolFiles(in, old));
    ForgetOpenDocument(&survey);
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"The output file " + old +
                                       " is the file of the open document " + old + "."});
    messages.Clear();
    // Names differing in case only pass here; the converter refuses them itself.
    EXPECT_TRUE(CheckUnspoolFiles(in, (dir / "IN.BIN").string()));
    EXPECT_TRUE(messages.requests().empty());
}

}  // namespace
}  // namespace tarvex::test
