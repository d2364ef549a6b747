// The File > Utilities log converters in the saving table. A log cut short inside its
// first record holds no record the converter can read.
#include <filesystem>
#include <string>
#include <vector>

#include "import/binary_parser/binary_parser.h"
#include "import/em61/em61_conversion.h"
#include "import/excess3/excess3_conversion.h"
#include "import/quenda_binary/quenda_binary_conversion.h"
#include "import/quenda_binary/quenda_parser_file.h"
#include "platform/progress.h"
#include "saving_table.h"
#include "support/em61_log_builder.h"
#include "support/logger_lines.h"
#include "support/quenda_trigger_file.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace tarvex::saving {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// A confirmed Cancel at a progress step once the conversion is under way (the second, by
// default).
struct CancelledProgress {
    // Without a cancel nothing is requested and no answer is queued, so the same object serves
    // both the plain and the cancelled run.
    explicit CancelledProgress(bool cancel, long step = 2) {
        if (!cancel) return;
        progress.RequestCancel(CancelPoll(step));
        messages.Answer(MsgAnswer::Yes);  // "Are you sure you want to Cancel?"
    }
    // Present in plain runs too, so a message box raised by a conversion meets the script. Being
    // declared first, it is built before progress and destroyed after it.
    test::ScriptedMessages messages;
    SilentProgress progress;
};

// Gives count identical records with two fields set. The count is cast to an unsigned size, so it
// must not be negative.
std::string Em61Records(int count) {
    test::Em61Record r;
    r.raws[0] = 100;
    r.s = 10;
    return test::Em61Log(std::vector<test::Em61Record>(static_cast<std::size_t>(count), r));
}

// This function hides the builder of the same name, which is why Em61Records writes test::Em61Log
// in full. The log must be long enough for a second progress step, where the cancel is asked.
std::vector<fs::path> Em61Log(const TempDir& dir) {
    return {dir.Write("log.bin", Em61Records(250))};
}
std::vector<fs::path> EmptyEm61Log(const TempDir& dir) { return {dir.Write("log.bin", "")}; }
std::vector<fs::path> CutShortEm61Log(const TempDir& dir) {
    // The 20 bytes must stay fewer than one record takes, or the log would hold something to
    // convert.
    return {dir.Write("log.bin", Em61Records(1).substr(0, 20))};
}

Outcome RunEm61(const std::vector<fs::path>& inputs, const fs::path& output, bool cancel) {
    CancelledProgress run(cancel);
    Outcome o;
    // The converter returns 0 on success and puts its reason straight into o.message, so the
    // scripted messages are not read for the outcome.
    o.succeeded = ConvertEm61Mk2Log(inputs[0].string(), output.string(), false, o.message, 0,
                                    &run.progress) == 0;
    o.polls = run.progress.polls();
    return o;
}

// Repeats one two-channel record, the layout that SetTwoChannelParser describes to the parser in
// RunQuendaBinary. The two have to change together.
std::string TriggerRecords(int count) {
    test::TriggerRecord r{test::TwoChannelRecord(1, 1)};
    return test::TriggerFile(std::vector<test::TriggerRecord>(static_cast<std::size_t>(count), r));
}

std::vector<fs::path> TriggerLog(const TempDir& dir) {
    return {dir.Write("trigger.bin", TriggerRecords(250))};
}
std::vector<fs::path> EmptyTriggerLog(const TempDir& dir) { return {dir.Write("trigger.bin", "")}; }
std::vector<fs::path> CutShortTriggerLog(const TempDir& dir) {
    // Five bytes of a one-record file, so that the file is not empty and yet ends inside the
    // record.
    return {dir.Write("trigger.bin", TriggerRecords(1).substr(0, 5))};
}

Outcome RunQuendaBinary(const std::vector<fs::path>& inputs, const fs::path& output, bool cancel) {
    CancelledProgress run(cancel);
    CBinaryParser parser;
    // The parser has to know the channels before the conversion, since the binary file is read by
    // its layout. The record length 4 in the call below is the one RunParserFile puts in its
    // header.
    test::SetTwoChannelParser(parser);
    Outcome o;
    o.succeeded = ConvertQuendaBinaryToAscii(inputs[0].string(), output.string(), false, o.message,
                                             parser, 4, &run.progress) == 0;
    o.polls = run.progress.polls();
    return o;
}

// An Excess-3 log of many lines; empty; or lines that look like Excess-3 and do not decode
// (their time is not one).
std::string Excess3Line(const std::string& digits) {
    // Excess-3 stores each decimal digit as its value plus three, so the digits 5 1 2 3 4 5 0 0
    // become 8 4 5 6 7 8 3 3. The date and time after them are plain text.
    return "$," + test::Excess3Bytes(digits) + " 12/25/05 10:22:31.50\r\n";
}

std::vector<fs::path> Excess3Log(const TempDir& dir) {
    std::string log;
    for (int i = 0; i < 1500; ++i) log += Excess3Line("51234500");
    return {dir.Write("log.e3", log)};
}
std::vector<fs::path> EmptyExcess3Log(const TempDir& dir) { return {dir.Write("log.e3", "")}; }
std::vector<fs::path> UndecodableExcess3Log(const TempDir& dir) {
    // The same reading as in Excess3Log, with hyphens for the colons of the time. The time is thus
    // the one thing that keeps the line from being decoded.
    const std::string line = "$," + test::Excess3Bytes("51234500") + " 12/25/05 10-22-31.50\r\n";
    return {dir.Write("log.e3", line + line)};
}

Outcome RunExcess3(const std::vector<fs::path>& inputs, const fs::path& output, bool cancel) {
    CancelledProgress run(cancel, 1);  // at line 1000 of 1500
    Outcome o;
    // Only kExcess3Done counts as success; a cancel or a failure gives another result, with any
    // text in o.message.
    o.succeeded = ConvertExcess3File(inputs[0].string(), output.string(), &run.progress,
                                     o.message) == kExcess3Done;
    o.polls = run.progress.polls();
    return o;
}

// The trigger-file converter's parser file, as its dialog's Save writes it.
Outcome RunParserFile(const std::vector<fs::path>&, const fs::path& output, bool) {
    // No progress and no scripted messages are needed: the writer takes neither, and hands its
    // reason back through the pointer to o.message.
    CBinaryParser parser;
    test::SetTwoChannelParser(parser);
    QuendaParserHeader header;
    header.m_nRecordLength = 4;
    Outcome o;
    o.succeeded = WriteQuendaParserFile(output.string(), header, parser, &o.message);
    return o;
}

// The three converters each have a good, an empty and an unreadable input. The parser file Save
// reads no file, so it has none of these, and its runner ignores the cancel flag.
const Rows kImportRows{
    {.name = "File > Utilities > EM61MII ->ASCII",
     .source = "src/import/em61/em61_conversion.cpp",
     .makeInputs = Em61Log,
     .run = RunEm61,
     .makeEmptyInputs = EmptyEm61Log,
     .makeFailingInputs = CutShortEm61Log},
    {.name = "File > Utilities, Quenda binary trigger file ->ASCII",
     .source = "src/import/quenda_binary/quenda_binary_conversion.cpp",
     .makeInputs = TriggerLog,
     .run = RunQuendaBinary,
     .makeEmptyInputs = EmptyTriggerLog,
     .makeFailingInputs = CutShortTriggerLog},
    {.name = "File > Utilities > Excess3 ->ASCII",
     .source = "src/import/excess3/excess3_conversion.cpp",
     .makeInputs = Excess3Log,
     .run = RunExcess3,
     .makeEmptyInputs = EmptyExcess3Log,
     .makeFailingInputs = UndecodableExcess3Log},
    {.name = "Quenda binary trigger file converter, parser file Save",
     .source = "src/import/quenda_binary/quenda_parser_file.cpp",
     .run = RunParserFile,
     .cancels = false},
};

}  // namespace
}  // namespace tarvex::saving
