// Writing resistivity lines as input for the inversion programs: a RES2DINV file (2-D
// dipole-dipole data along one axis), a RES3DINV file (a grid of parallel lines) or an
// Interpex file (one line with a text header). The lines are laid along their mean
// direction or along a path, binned onto a regular electrode grid and averaged.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace tarvex {

class CPolylinePath;
class IProgress;
class SurveyDoc;

enum EResvExportFormat { kResvInterpex = 0, kResvRes2dinv = 1, kResvRes3dinv = 2 };
enum EResvExportOrientation { kResvAverageDirection = 0, kResvAlongPathFile = 1 };

// What the "Choose export type" dialog answers.
struct TResvExportChoice {
    int format = kResvRes2dinv;
    int orientation = kResvAverageDirection;
    std::string pathFile;
};

// The Interpex header; the export presets date, spacing, azimuth and left electrode.
struct TInterpexParams {
    std::string client, county, project, location, equipment, date, line = "TEST LINE", file;
    double azimuth = 0.0, spacing = 0.0, left = 0.0;
    int method = 0;  // 0 mean, 1 median
};

// The RES2DINV/RES3DINV parameters; the export presets the common spacing, the dialog
// hands back the chosen unit spacing.
struct TRes2dinvParams {
    std::string title, file;
    double spacing = 1.0;
    int method = 0;  // 0 mean, 1 median
    bool threeD = false;
};

// The three questions of the export. Each returns false on Cancel. The dialogs remember
// their values and ask before an existing file is overwritten.
class IResvInversionDialogs {
public:
    virtual ~IResvInversionDialogs() = default;
    virtual bool ChooseExportType(TResvExportChoice& choice) = 0;
    virtual bool EditInterpex(TInterpexParams& params) = 0;
    virtual bool EditRes2dinv(TRes2dinvParams& params) = 0;
};

// The points of the lines as the line-data extraction gives them: coordinates in metres,
// apparent resistivity, and per entry of the list the index of its first point (-1 for
// entries on deleted lines).
struct TResvLinePoints {
    std::vector<double> x, y, rho;
    std::vector<int> entryStart;
};
// Extracts the points of the listed (note, receiver) entries; path mode 1 places each point
// at the array's operator offset alone. Returns 0 when memory ran short.
using ResvLineExtractor =
    std::function<int(SurveyDoc& doc, std::span<const int> notes, std::span<const int> receivers,
                      int pathMode, TResvLinePoints& points)>;

// The extraction of the program: the line data of the document's readings
// (GetResvLineData) with the entry starts.
int ExtractResvLinePoints(SurveyDoc& doc, std::span<const int> notes,
                          std::span<const int> receivers, int pathMode, TResvLinePoints& points);

// The coordinate system the title lines name: the program's projection for a survey whose
// positions were projected with it, nothing for a survey on its own local grid (the set-up
// of another document must not be taken for this survey's).
std::string InversionCsDescriptor(const SurveyDoc& doc);

struct TResvInversionSource {
    SurveyDoc* doc = nullptr;
    std::vector<int> notes, receivers;  // the lines that built the view
    int plotKind = 0;                   // the view's m_iPseudoSection (0, 1 or 2)
    std::string csDescriptor;           // the current coordinate system, for the title lines
    CPolylinePath* path = nullptr;      // the view's path, reloaded for an export along a path
    ResvLineExtractor extract = ExtractResvLinePoints;
};

// Runs the whole export: the dialogs, the checks (each refusal shows its message and writes
// nothing), the binning and the file. A cancel during the binning leaves any existing output
// file as it was. Returns 1 when a file was written, else 0.
int ExportResvInversionFile(TResvInversionSource& source, IResvInversionDialogs& dialogs,
                            IProgress& progress);

}  // namespace tarvex
