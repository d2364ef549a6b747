#include "import/surfer/column_file_question.h"

#include <filesystem>
#include <memory>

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

// The column-file settings the IAGA 2002 preset overwrites, put back when it goes.
class IagaPreset {
public:
    explicit IagaPreset(const IagaLayout& layout) {
        ImportSettings& s = AppImportSettings();
        m_advanced = s.m_bSurferAdvanced;
        m_timeFormat = s.m_nSurferTimeFormat;
        m_comments = s.m_strSurferComments;
        m_headerLines = s.m_nSurferHeaderLines;
        m_scaleData = s.m_dSurferScaleData;
        m_noReadings = SurferImportSettings().bIagaNoReadings;
        s.m_bSurferAdvanced = 1;
        s.m_nSurferTimeFormat = 2;
        s.m_strSurferComments = std::string(1, '#');
        // The header records and comments before the column names, however many.
        s.m_nSurferHeaderLines = layout.headerLines;
        s.m_dSurferScaleData = 1.0;
        SurferImportSettings().bIagaNoReadings = 1;
    }
    ~IagaPreset() {
        ImportSettings& s = AppImportSettings();
        s.m_bSurferAdvanced = m_advanced;
        s.m_nSurferTimeFormat = m_timeFormat;
        s.m_strSurferComments = m_comments;
        s.m_nSurferHeaderLines = m_headerLines;
        s.m_dSurferScaleData = m_scaleData;
        SurferImportSettings().bIagaNoReadings = m_noReadings;
    }
    IagaPreset(const IagaPreset&) = delete;
    IagaPreset& operator=(const IagaPreset&) = delete;

private:
    int m_advanced = 0, m_timeFormat = 0, m_headerLines = 0, m_noReadings = 0;
    std::string m_comments;
    double m_scaleData = 1.0;
};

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
    if (iaga.found) request.heldForOpen = std::make_shared<IagaPreset>(iaga);
    switch (ui.ColumnFileDialog(request.path, DialogPresetOf(iaga))) {
        case ColumnDialogAnswer::Unreadable:
            request.heldForOpen.reset();
            return Confirmed::ToCascade;
        case ColumnDialogAnswer::Cancel:
            request.heldForOpen.reset();
            return Confirmed::Cancelled;
        case ColumnDialogAnswer::Ok:
            break;
    }
    // Only a second track is refused: a data-only or base-station file is loaded beside the
    // GPS survey it belongs to.
    if (ThisRun().gpsDocumentOpen && LoadsPositions(SurferImportSettings().iLoadMode)) {
        request.heldForOpen.reset();
        ShowMessage(kOneGpsDocument);
        return Confirmed::NothingOpened;
    }
    return Confirmed::Go;
}

}  // namespace tarvex
