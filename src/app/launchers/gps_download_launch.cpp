#include "app/launchers/gps_download_launch.h"

#include <filesystem>

#include "import/surfer/surfer_opener.h"
#include "model/document/derived_document_name.h"
#include "model/document/run_session.h"
#include "model/document/survey_doc.h"
#include "model/load/open_options.h"
#include "platform/message_box.h"
#include "platform/program_files.h"
#include "settings/recent_files.h"

namespace tarvex {
namespace {

constexpr int kColumnFileFilter = 13;

// The File > Open filter set for a column-file open, and put back afterwards. The columns of
// the open go with the open itself (GpsDownloadServices), never through the user's layout.
class ColumnFileFilterScope {
public:
    explicit ColumnFileFilterScope(Settings& settings)
        : m_settings(settings), m_filter(settings.shell.g_iOpenFilterIndex) {
        settings.shell.g_iOpenFilterIndex = kColumnFileFilter;
    }
    ~ColumnFileFilterScope() { m_settings.shell.g_iOpenFilterIndex = m_filter; }

private:
    Settings& m_settings;
    int m_filter;
};

}  // namespace

std::string MissingStyleFileText(const std::string& name) {
    return "There is no GPSBABEL style file \"" + name +
           "\" available in the Tarvex program folder\nCheck your installation or re-install "
           "TARVEX2000";
}

GpsDownloadServices DefaultGpsDownloadServices() {
    GpsDownloadServices services;
    services.gpsOrColumnDocumentOpen = [] { return ThisRun().gpsDocumentOpen; };
    // Both go through the column-file opener, so that the open takes the preset's way of
    // reading the columns (degrees or metres) along with the reader: a map opened straight
    // from its template took the last open's choice and scaled degrees as metres. The preset
    // is this open's alone: the user's column layout is what the next column file is read by.
    services.openColumnFile = [](const std::string& path, const TSurferImportSettings& columns) {
        ColumnFileReading reading = UserColumnFileReading();
        reading.columns = columns;
        OpenOptions options;
        options.format = reading;
        return OpenSurferFile(path, "", "", options).doc;
    };
    services.openMap = services.openColumnFile;
    services.removeNewestRecentFile = RemoveNewestRecentFile;
    services.programFilePath = MakeProgramFolderPath;
    return services;
}

DialogEnd LaunchGpsDownloadWizard(Settings& settings, const GpsDownloadServices& services) {
    if (services.gpsOrColumnDocumentOpen && services.gpsOrColumnDocumentOpen()) {
        ShowMessage(kOneGpsFileText, MsgIcon::Information);
        return DialogEnd::Cancel;
    }
    const std::string styleFile =
        services.programFilePath(settings.positioning.m_strBabelStyleFile);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(styleFile, ec)) {
        ShowMessage(MissingStyleFileText(settings.positioning.m_strBabelStyleFile),
                    MsgIcon::Warning);
        return DialogEnd::Cancel;
    }
    Settings working = settings;
    const GpsDownloadOutcome outcome = services.wizard
                                           ? services.wizard(kGpsDownloadTitle, working, styleFile)
                                           : GpsDownloadOutcome{};
    if (outcome.end != DialogEnd::Finish) return outcome.end;
    CopySectionKeys("Tarvex GPS Babel interface", working, settings);
    settings.positioning.m_mapBabelDevices = working.positioning.m_mapBabelDevices;

    SurveyDoc* positions = nullptr;
    if (settings.positioning.m_bBabelAutoLoad) {
        ColumnFileFilterScope scope(settings);
        positions = services.openMap(outcome.convertedFile, outcome.gpsPreset);
        // Every template open joins the recent files; this one only when the user asked.
        if (positions && !outcome.addToRecentFiles) services.removeNewestRecentFile();
    }
    if (outcome.deleteConverted && std::filesystem::exists(outcome.convertedFile, ec))
        std::filesystem::remove(outcome.convertedFile, ec);
    if (positions) {
        // The positions are named after what was read, never after the temporary file they
        // were loaded from nor after another file: they are saved only under a new name.
        positions->SetPathName(DerivedDocumentPath(
            outcome.sourceName.empty() ? outcome.convertedFile : outcome.sourceName, kGpsMapKind));
        positions->m_bMustSaveAs = 1;
    }

    if (settings.positioning.m_bBabelLoadSurfer && settings.positioning.m_bBabelAutoLoad) {
        ColumnFileFilterScope scope(settings);
        const std::string& path = settings.positioning.m_strBabelSurferToLoad;
        if (SurveyDoc* data = services.openColumnFile(path, outcome.secondPreset))
            data->SetPathName(path);
    }
    return outcome.end;
}

}  // namespace tarvex
