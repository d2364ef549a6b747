// File > "GPS data download wizard...": the converter's settings go to the wizard; after
// Finish the converted positions open as a map, the converted file goes when the wizard
// says so, and a column file named in the wizard opens beside them.
#pragma once

#include <functional>
#include <string>

#include "import/surfer/surfer_import_settings.h"
#include "settings/settings_handover.h"

namespace tarvex {

class SurveyDoc;

inline constexpr const char* kGpsDownloadTitle = "Import GPS data";
inline constexpr const char* kOneGpsFileText =
    "ONLY ALLOW ONE SURVEY OR GPS FILE TO BE OPEN AT A TIME";

// "There is no GPSBABEL style file "<name>" available in the Tarvex program folder…".
std::string MissingStyleFileText(const std::string& name);

// What the wizard hands back when it ends.
struct GpsDownloadOutcome {
    DialogEnd end = DialogEnd::Cancel;
    std::string convertedFile;      // the column file the converter wrote
    std::string sourceName;         // the file read, or what names the device's track
    bool deleteConverted = false;   // remove it once it is loaded
    bool addToRecentFiles = false;  // the opened files join the recent-file list
    // How the converted file is read: for its open alone.
    TSurferImportSettings gpsPreset;
    // How "SURFER file name to load" is read: the user's layout, as the user left it in the
    // column-file dialog (edits there are the user's, as they are from File > Open).
    TSurferImportSettings secondPreset;
};

struct GpsDownloadServices {
    std::function<bool()> gpsOrColumnDocumentOpen;
    // The wizard over the working copy, with the style file's full path.
    std::function<GpsDownloadOutcome(const std::string& title, Settings& working,
                                     const std::string& styleFile)>
        wizard;
    // The converted track, and the column file the user asked to load beside it, each read
    // by the columns given for that open (the user's layout is neither read nor written).
    std::function<SurveyDoc*(const std::string& path, const TSurferImportSettings& columns)>
        openMap;
    std::function<SurveyDoc*(const std::string& path, const TSurferImportSettings& columns)>
        openColumnFile;
    std::function<void()> removeNewestRecentFile;
    std::function<std::string(const std::string& name)> programFilePath;  // MakeProgramFolderPath
};

// The program's own openers and files; the wizard slot stays for the wizard to fill.
GpsDownloadServices DefaultGpsDownloadServices();

// Runs the whole command; says how the wizard ended (Cancel when it never showed).
DialogEnd LaunchGpsDownloadWizard(Settings& settings, const GpsDownloadServices& services);

}  // namespace tarvex
