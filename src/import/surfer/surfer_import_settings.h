// What the column-file import reads from a file: which column holds X, Y, time, date, line,
// mark and data, and how the file is loaded. The "Data file definition" dialog and the
// instrument presets fill the one instance of the process; the advanced block (comments,
// header lines, scales, separator, date order) lives in the import settings, and an open
// may read its file with a block of its own (ColumnFileReading).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "settings/import_settings.h"

namespace tarvex {

// How to load a column file.
enum SurferLoadMode {
    kSurferPositionsAndData = 0,
    kSurferPositionsOnly = 1,
    kSurferDataOnly = 2,
    kSurferBaseStation = 3,
};

// Which reader a load runs.
enum SurferImporterMode {
    kSurferReadPositions = 0,
    kSurferReadData = 1,
    kSurferReadBaseStation = 2,
};

struct TSurferImportSettings {
    int iXColumn = 0;  // 0-based; -1 none
    int iYColumn = 1;
    int bLonLat = 0;  // X and Y are longitude and latitude in degrees
    int iTimeColumn = -1;
    int iDateColumn = -1;
    int bNoTimeStamps = 0;  // times are assigned from the default start
    int iLoadMode = kSurferPositionsAndData;
    int iLineColumn = -1;
    int iMarkColumn = -1;
    int bUseLines = 1;
    int bSplitByDistance = 0;
    double dSplitDistance = 10000.0;  // metres
    int bLoadAsSimpleSurvey = 0;
    std::vector<std::string> astrChannels;  // "7: MAGFIELD": column from 1, then the name
    // An instrument log's fixed count of comma fields: a line with fewer was cut where the
    // log stopped being written, and is left out. 0: lines may be short (missing columns are
    // flagged).
    int iLineFields = 0;
    int iImporterMode = kSurferReadPositions;

    bool operator==(const TSurferImportSettings&) const = default;
};

// The settings of the process.
TSurferImportSettings& SurferImportSettings();

// Start time of files without time stamps: -1 until the first importer of the process sets
// it from the local clock. Tests set it beforehand to pin the times.
double& SurferDefaultStart();

// The advanced settings of the column import, kept in the import settings: the two
// dialogs edit a copy, and presets that load a file their own way set them in a reading of
// their own (ColumnFileReading).
struct SurferAdvancedValues {
    std::string comments;
    int headerLines = 0;
    double scaleX = 1.0;
    double scaleY = 1.0;
    double scaleData = 1.0;
    int separator = 0;  // 0 "SPACE", 1 "COMMA OR SPACE"; -1 none chosen
};
SurferAdvancedValues SurferAdvancedValuesOf(const ImportSettings& imports);
void StoreSurferAdvancedValues(const SurferAdvancedValues& values, ImportSettings& imports);

// How one column file is read: the advanced block and date order of the import settings, the
// marks of IAGA 2002 files, and which column holds what. A format that knows how its files
// are written (the IAGA 2002 preset, the T-450 logs) hands its own for one open in the open's
// format options, so the user's settings stay as the user left them; every other open reads
// with the user's.
struct ColumnFileReading {
    ImportSettings imports;
    // IAGA 2002 files write 99999 and 88888 where a component has no sample: such a value
    // is no reading (flagged; a row with nothing else is left out).
    bool iagaNoReadings = false;
    // The columns and the load mode of a format whose files are laid out alike (the T-450
    // logs); none: the user's (SurferImportSettings()), as the column-file dialog left them.
    std::optional<TSurferImportSettings> columns;
};
// The user's: the program's import settings.
ColumnFileReading UserColumnFileReading();
// The columns the reading's file is read by: its own, else the user's.
const TSurferImportSettings& ColumnsOf(const ColumnFileReading& reading);

}  // namespace tarvex
