/*
 * Sends field notes to a simulated T-430, and saves and loads them as text files, comparing exact
 * bytes on the wire and on disk. SerialPortsEnv maps COM1 to the simulator's pseudo-terminal, so
 * it is built from sim.slavePath() and has to live through the send. Array indexes 0 to 8 appear
 * as notes 1 to 9 on the wire and in messages.
 */
#include "instruments/serial/field_notes.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "support/scripted_messages.h"
#include "support/serial/serial_ports_env.h"
#include "support/serial/t430_sim.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

TEST(FieldNotes, OnlyFilledNotesAndTheEndLineGoOnTheWire) {
    test::ScriptedMessages messages;
    test::T430Sim sim({});
    test::SerialPortsEnv ports(sim.slavePath());
    FieldNotes notes;
    notes[0] = "GATE";
    notes[2] = "ROCK";
    EXPECT_TRUE(SendFieldNotes(0, 9600, notes, 0));
    // Index 0 goes out as 01 and index 2 as 03. Lines on the wire end in LF CR, the reverse of the
    // CR LF in saved files.
    EXPECT_EQ(sim.Received(), "T430CMD,01,GATE\n\rT430CMD,03,ROCK\n\rT430END\n\r");
    EXPECT_TRUE(messages.texts().empty());
}

// The limit is inclusive: 200 characters are sent, 201 are skipped with a message. A skipped note
// still gives true, whereas a port that cannot be opened gives false.
TEST(FieldNotes, TooLongNotesAreSkippedAndTheEndLineIsStillSent) {
    test::ScriptedMessages messages;
    test::T430Sim sim({});
    test::SerialPortsEnv ports(sim.slavePath());
    FieldNotes notes;
    notes[1] = std::string(200, 'x');
    notes[8] = std::string(201, 'y');
    EXPECT_TRUE(SendFieldNotes(0, 9600, notes, 0));
    EXPECT_EQ(sim.Received(), "T430CMD,02," + std::string(200, 'x') + "\n\rT430END\n\r");
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Field note 9 is too long. Skipped."});

    messages.Clear();
    EXPECT_FALSE(SendFieldNotes(5, 9600, notes, 0));  // COM6 does not exist
    EXPECT_EQ(messages.texts(), std::vector<std::string>{
                                    "Can not open serial port.\nPlease check port parameters and "
                                    "try again."});
}

TEST(FieldNotes, SaveWritesNineCrLfLinesAndLoadReadsThemBack) {
    test::ScriptedMessages messages;
    test::TempDir dir;
    FieldNotes notes;
    notes[0] = "GATE";
    notes[8] = "END OF LINE";
    const std::string path = (dir / "notes.txt").string();
    ASSERT_TRUE(SaveFieldNotes(path, notes));
    EXPECT_EQ(test::TempDir::Read(path), "GATE\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\nEND OF LINE\r\n");
    FieldNotes loaded;
    // An empty line has to clear its note. Starting from empty notes would hide a load that passes
    // over empty lines.
    loaded.fill("stale");
    ASSERT_TRUE(LoadFieldNotes(path, loaded));
    EXPECT_EQ(loaded, notes);
}

// The limit for sending does not apply to files. A reader with a fixed line buffer would spill the
// rest of the 500 characters into the next note and shift those after it.
TEST(FieldNotes, ALongNoteLoadsIntoOneNoteOnly) {
    test::TempDir dir;
    FieldNotes notes;
    notes[0] = std::string(500, 'A');
    notes[1] = "SECOND";
    notes[8] = std::string(399, 'Z');
    const std::string path = (dir / "notes.txt").string();
    test::ScriptedMessages messages;
    ASSERT_TRUE(SaveFieldNotes(path, notes));
    FieldNotes loaded;
    loaded.fill("stale");
    ASSERT_TRUE(LoadFieldNotes(path, loaded));
    EXPECT_EQ(loaded, notes);
}

TEST(FieldNotes, LoadTakesShortFilesAndBareLineFeeds) {
    test::TempDir dir;
    FieldNotes loaded;
    loaded.fill("stale");
    ASSERT_TRUE(LoadFieldNotes(dir.Write("short.txt", "one\ntwo\r\nthree").string(), loaded));
    // The third line counts although no line end follows it, and the six notes without a line
    // become empty instead of keeping "stale".
    EXPECT_EQ(loaded, (FieldNotes{"one", "two", "three", "", "", "", "", "", ""}));
    EXPECT_FALSE(LoadFieldNotes((dir / "absent.txt").string(), loaded));
}

TEST(FieldNotes, ASaveThatFailsIsReportedWithTheFileName) {
    test::ScriptedMessages messages;
    test::TempDir dir;
    const std::string path = (dir / "missing" / "notes.txt").string();
    EXPECT_FALSE(SaveFieldNotes(path, FieldNotes{}));
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_NE(messages.last().find(path), std::string::npos);
    EXPECT_NE(messages.last().find("No such file or directory"), std::string::npos);
    // A device is no file to save notes in, and stays as it is.
    EXPECT_FALSE(SaveFieldNotes("/dev/null", FieldNotes{"x"}));
    EXPECT_NE(messages.last().find("/dev/null"), std::string::npos);
    // A save that moved a new file over its target would leave a regular file here.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

}  // namespace
}  // namespace tarvex
