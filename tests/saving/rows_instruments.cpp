// The instruments' writers in the saving table.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "instruments/serial/field_notes.h"
#include "instruments/t440/t440_converter.h"
#include "saving_table.h"
#include "support/scripted_messages.h"
#include "support/t440_survey_set.h"
#include "support/temp_dir.h"

namespace tarvex::saving {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

std::vector<fs::path> T440Set(const TempDir& dir) {
    test::T440SurveySet set;
    for (int i = 0; i < 1500; ++i) {
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "05/06/10 10:%02d:%02d.000", i / 60, i % 60);
        set.mag.push_back(test::T440MagLine(48000000 + i, -1, stamp));
    }
    set.gps = {test::T440GpsLine("$GPGGA,1*47", "05/06/10 09:00:00.000")};
    set.keys = {"9 09:00:00.000 05/06/10\r\n"};
    const fs::path survey = set.Write(dir.path(), "day1");
    return {survey, dir / "day1.SURVEY.440.LANDMAG", dir / "day1.SURVEY.GPS.GPS",
            dir / "day1.SURVEY440.KeyEvent"};
}

std::vector<fs::path> EmptyT440Set(const TempDir& dir) {
    return {test::T440SurveySet{}.Write(dir.path(), "day1")};
}

// The survey "file" is a folder of that name: nothing in it can be read.
std::vector<fs::path> UnreadableT440Set(const TempDir& dir) {
    std::vector<fs::path> inputs = T440Set(dir);
    fs::remove(inputs[0]);
    fs::create_directory(inputs[0]);
    return inputs;
}

Outcome RunT440(const std::vector<fs::path>& inputs, const fs::path& output, bool cancel) {
    Outcome o;
    const int result =
        ConvertT440Survey(inputs[0].string(), output.string(), o.message,
                          [cancel](int record) { return cancel && record == 1000 ? 1 : 0; });
    o.succeeded = result == kT440Completed;
    return o;
}

Outcome RunFieldNotes(const std::vector<fs::path>&, const fs::path& output, bool) {
    test::ScriptedMessages messages;
    FieldNotes notes;
    notes.fill(std::string(150, 'N'));
    return {SaveFieldNotes(output.string(), notes), messages.last()};
}

const Rows kInstrumentRows{
    {.name = "t-440 STN converter",
     .source = "src/instruments/t440/t440_converter.cpp",
     .makeInputs = T440Set,
     .run = RunT440,
     .makeEmptyInputs = EmptyT440Set,
     .makeFailingInputs = UnreadableT440Set},
    // The nine notes of the field-notes upload dialog (the document's notes are exported by
    // the "Export Field Notes" row).
    {.name = "field notes upload, Save",
     .source = "src/instruments/serial/field_notes.cpp",
     .run = RunFieldNotes,
     .cancels = false},
};

}  // namespace
}  // namespace tarvex::saving
