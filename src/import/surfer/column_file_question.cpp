#include "import/surfer/column_file_question.h"

#include <filesystem>

#include "import/iaga2002/iaga_layout.h"
#include "import/surfer/surfer_import_settings.h"
#include "model/document/run_session.h"
#include "model/open/open_dispatch_ui.h"
#include "platform/ascii_case.h"
#include "platform/message_box.h"
#include "settings/import_settings.h"

namespace tarvex {
namespace {

constexpr const char* kOneGpsDocument = "ONLY ALLOW ONE GPS OR SURFER FILE TO BE OPEN AT A TIME";

// An IAGA 2002 file by its name, with the "DATE TIME DOY" line that names its columns.
IagaLayout IagaLayoutOf(const std::string& path) {
    const std::string ext = AsciiUpper(std::filesystem::path(path).extension().string());
    if (ext != ".MIN" && ext != ".SEC") return IagaLayout{};
    return ReadIagaLayout(path);
}

// How an IAGA 2002 file is read: its header records and comments before the column names,
// however many, then "yyyy-mm-dd" dates and unscaled values, with its marks for a missing
// sample. The rest of the user's settings stay as they are.
ColumnFileReading IagaReading(const IagaLayout& layout) {
    ColumnFileReading reading = UserColumnFileReading();
    ImportSettings& s = reading.imports;
    s.m_bSurferAdvanced = 1;
    s.m_nSurferTimeFormat = 2;
    s.m_strSurferComments = std::string(1, '#');
    s.m_nSurferHeaderLines = layout.headerLines;
    s.m_dSurferScaleData = 1.0;
    reading.iagaNoReadings = true;
    return reading;
}

ColumnDialogPreset DialogPresetOf(const IagaLayout& layout) {
    ColumnDialogPreset preset;
    preset.iaga = layout.found;
    preset.dataEntry = layout.dataColumn;
    return preset;
}

bool LoadsPositions(int loadMode) {
    return loadMode == kSurferPositionsAndData || loadMode == kSurferPositionsOnly;
}

}  // namespace

Confirmed AskHowToReadColumnFile(OpenRequest& request, IOpenDispatchUi& ui) {
    const IagaLayout iaga = IagaLayoutOf(request.path);
    ColumnFileReading reading = iaga.found ? IagaReading(iaga) : UserColumnFileReading();
    switch (ui.ColumnFileDialog(request.path, DialogPresetOf(iaga), reading.imports)) {
        case ColumnDialogAnswer::Unreadable:
            return Confirmed::ToCascade;
        case ColumnDialogAnswer::Cancel:
            return Confirmed::Cancelled;
        case ColumnDialogAnswer::Ok:
            break;
    }
    // What the user set in the dialog is kept for the next column file; the preset an IAGA
    // 2002 file was read with is for that file alone.
    if (!iaga.found) AppImportSettings() = reading.imports;
    // Only a second track is refused: a data-only or base-station file is loaded beside the
    // GPS survey it belongs to.
    if (ThisRun().gpsDocumentOpen && LoadsPositions(SurferImportSettings().iLoadMode)) {
        ShowMessage(kOneGpsDocument);
        return Confirmed::NothingOpened;
    }
    request.options.format = reading;
    return Confirmed::Go;
}

}  // namespace tarvex
