// The File > Utilities log converters in the saving table. A log cut short inside its
// first record holds no record the converter can read.
#include <filesystem>
#include <string>
#include <vector>

#include "import/binary_parser/binary_parser.h"
#include "import/em61/em61_conversion.h"
#include "import/quenda_binary/quenda_binary_conversion.h"
#include "platform/progress.h"
#include "saving_table.h"
#include "support/em61_log_builder.h"
#include "support/quenda_trigger_file.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace tarvex::saving {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// A confirmed Cancel at the second progress step, once the conversion is well under way.
struct CancelledProgress {
    explicit CancelledProgress(bool cancel) {
        if (!cancel) return;
        progress.RequestCancel(2);
        messages.Answer(MsgAnswer::Yes);  // "Are you sure you want to Cancel?"
    }
    test::ScriptedMessages messages;
    SilentProgress progress;
};

std::string Em61Records(int count) {
    test::Em61Record r;
    r.raws[0] = 100;
    r.s = 10;
    return test::Em61Log(std::vector<test::Em61Record>(static_cast<std::size_t>(count), r));
}

std::vector<fs::path> Em61Log(const TempDir& dir) { return {dir.Write("log.bin", Em61Records(250))}; }
std::vector<fs::path> EmptyEm61Log(const TempDir& dir) { return {dir.Write("log.bin", "")}; }
std::vector<fs::path> CutShortEm61Log(const TempDir& dir) {
    return {dir.Write("log.bin", Em61Records(1).substr(0, 20))};
}

Outcome RunEm61(const std::vector<fs::path>& inputs, const fs::path& output, bool cancel) {
    CancelledProgress run(cancel);
    Outcome o;
    o.succeeded = ConvertEm61Mk2Log(inputs[0].string(), output.string(), false, o.message, 0,
                                    &run.progress) == 0;
    return o;
}

std::string TriggerRecords(int count) {
    test::TriggerRecord r{test::TwoChannelRecord(1, 1)};
    return test::TriggerFile(std::vector<test::TriggerRecord>(static_cast<std::size_t>(count), r));
}

std::vector<fs::path> TriggerLog(const TempDir& dir) {
    return {dir.Write("trigger.bin", TriggerRecords(250))};
}
std::vector<fs::path> EmptyTriggerLog(const TempDir& dir) { return {dir.Write("trigger.bin", "")}; }
std::vector<fs::path> CutShortTriggerLog(const TempDir& dir) {
    return {dir.Write("trigger.bin", TriggerRecords(1).substr(0, 5))};
}

Outcome RunQuendaBinary(const std::vector<fs::path>& inputs, const fs::path& output, bool cancel) {
    CancelledProgress run(cancel);
    CBinaryParser parser;
    test::SetTwoChannelParser(parser);
    Outcome o;
    o.succeeded = ConvertQuendaBinaryToAscii(inputs[0].string(), output.string(), false, o.message,
                                             parser, 4, &run.progress) == 0;
    return o;
}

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
};

}  // namespace
}  // namespace tarvex::saving
