// The column-file import: positions (a GPS-like track) or readings (airborne view or base
// station) from a text file of columns, as the column settings describe it.
#pragma once

#include <string>
#include <vector>

#include "import/surfer/surfer_import_settings.h"
#include "import/surfer/surfer_line.h"
#include "platform/refused_lines.h"

namespace tarvex {

class SurveyDoc;
class IProgress;

class CImportSurfer {
public:
    // Also starts a new count of NMEA checksum errors, and fixes the default start time of
    // the process when it is not yet set.
    CImportSurfer(SurveyDoc& doc, std::string path);

    // Reads with the given importer mode (positions, data, base station + data), its lines
    // as `reading` says; the number of records stored, 0 on failure or Cancel. Any other
    // mode reads nothing.
    int Load(const TSurferImportSettings& settings, const ColumnFileReading& reading,
             int importerMode, IProgress& progress);

    // START/STOP line texts of the last data load (empty unless lines are used).
    const std::vector<std::string>& LineTexts() const { return m_astrLineTexts; }
    // The lines the last load left out, for the open to tell.
    const RefusedLines& Refused() const { return m_refused; }
    // The lines the last data load kept with values flagged for not being numbers.
    const RefusedLines& Flagged() const { return m_flagged; }

private:
    int ReadPositions(const TSurferImportSettings& settings, const ColumnFileReading& reading,
                      IProgress& progress);
    // The readings of the data and base-station modes. A base-station file's readings are
    // watched for a lone reading out of time order, which is left out and told.
    int ReadData(const TSurferImportSettings& settings, const ColumnFileReading& reading,
                 IProgress& progress, bool baseStation = false);

    SurveyDoc& m_doc;
    std::string m_strPath;
    std::vector<std::string> m_astrLineTexts;
    RefusedLines m_refused;
    RefusedLines m_flagged;
};

// Registers the column-file importer; it loads with the process's column settings and their
// importer mode, reading the lines as the opener's ColumnImportChoice says.
void RegisterColumnFileImporter();

}  // namespace tarvex
