/*
 * Streams a delimited text file line by line and adds a computed coordinate pair to each accepted
 * record, copying the fields themselves as text. RunPathToUtmCommand fills a request from the
 * stored settings, lets the dialog callback edit it and hands it to ConvertPathToUtm. There
 * DataLine takes a position from the linear coefficients or the path, and Pair formats it, turning
 * it into longitude and latitude first if asked. That inverse projection relies on SetupProjection
 * having been called before the first record.
 */
#include "positioning/path_to_utm.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/c_locale.h"
#include "platform/import_progress.h"
#include "platform/message_box.h"
#include "platform/output_set.h"
#include "platform/progress.h"
#include "platform/record_text.h"
#include "platform/refused_lines.h"
#include "platform/token_numbers.h"
#include "platform/tool_run.h"
#include "platform/unique_file.h"
#include "positioning/column_tokens.h"
#include "positioning/paths/polyline_path.h"
#include "positioning/projection.h"
#include "settings/processing_settings.h"

namespace tarvex {
namespace {

constexpr const char* kDelimiters = " ,\t";

// The program's coordinate system is the conversion's while it lives.
class CsRecordSwap {
public:
    // The old record is saved in the initializer list, before the body overwrites the global; the
    // destructor then restores it on each return path of the conversion.
    explicit CsRecordSwap(const TCsInfo& record) : m_saved(g_CsSettings) { g_CsSettings = record; }
    ~CsRecordSwap() { g_CsSettings = m_saved; }
    CsRecordSwap(const CsRecordSwap&) = delete;
    CsRecordSwap& operator=(const CsRecordSwap&) = delete;

private:
    TCsInfo m_saved;
};

std::string Pair(const PathToUtmRequest& r, double easting, double northing) {
    char text[96];
    if (!r.toGeographic) {
        std::snprintf(text, sizeof text, " %.2lf %.2lf ", easting, northing);
        return text;
    }
    if (!r.cs.m_bUseProj) {
        // The false origin is taken off before the inverse projection: with zero false offsets in
        // the south, easting 500000 and northing 7000000 become 0 and -3000000. With a PROJ
        // definition the values are passed on as they are.
        northing -= r.cs.m_dFalseNorthing + (r.cs.m_bSouth ? 10000000.0 : 0.0);
        easting -= 500000.0 + r.cs.m_dFalseEasting;
    }
    double latitude = 0, longitude = 0;
    TransverseMercatorToGeo(easting, northing, r.cs.m_dScale, latitude, longitude);
    // Longitude comes first, in the order of the header words HeaderLine adds.
    std::snprintf(text, sizeof text, " %.8lf %.8lf ", longitude, latitude);
    return text;
}

std::string HeaderLine(const PathToUtmRequest& r, const std::vector<std::string>& names) {
    const std::string added = r.toGeographic ? " Longitude  Latitude " : "  X  Y ";
    // The new titles follow the X column, or the last column in 3-D, which is where DataLine puts
    // the values; change both together or titles and data drift apart.
    const std::size_t at = r.threeD ? names.size() - 1 : static_cast<std::size_t>(r.xColumn);
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        out += names[i] + " ";
        if (i == at) out += added;
    }
    return out + "\r\n";
}

// The converted line of a data record, or none with why it is refused (`fault`): a record
// whose X (or Y) column is missing or not a number gets no position, never one at 0.
std::optional<std::string> DataLine(const PathToUtmRequest& r, const CPolylinePath& path,
                                    const std::vector<std::string>& fields, std::string& fault) {
    // Gives the number in a 0-based column, or none with `fault` set. A record with 3 fields asked
    // for index 4 is reported as having 3 where 5 are needed.
    const auto column = [&](int index, const char* name) -> std::optional<double> {
        const auto at = static_cast<std::size_t>(std::max(index, 0));
        if (at >= fields.size()) {
            fault = CutRecordFault(static_cast<int>(fields.size()), index + 1);
            return std::nullopt;
        }
        const std::optional<double> value = FileNumber(fields[at]);
        if (!value) fault = NotNumberReason(name, fields[at]);
        return value;
    };
    const std::optional<double> x = column(r.xColumn, "X");
    // Y is looked up even if X failed, so when both are bad `fault` holds the reason for Y. In 2-D
    // a constant 0.0 stands in, so Y can't refuse a record there.
    const std::optional<double> y = r.threeD ? column(r.yColumn, "Y") : 0.0;
    if (!x || !y) return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        out += fields[i] + " ";
        if (r.threeD) {
            // The 3-D pair is added once, after the last field, and never uses the path. With the
            // default coefficients X and Y come out unchanged.
            if (i + 1 == fields.size())
                out += Pair(r, r.ax * *x + r.ay * *y + r.a0, r.bx * *x + r.by * *y + r.b0);
            continue;
        }
        if (static_cast<int>(i) != r.xColumn) continue;
        const double value = *x;
        // The linear result, for example 0.8 * 10 + 500000 = 500008 for the easting, is final for
        // an average direction. Along a path, PointAtDistance overwrites both values.
        double easting = r.ax * value + r.a0, northing = r.bx * value + r.b0;
        // A path of one vertex has no direction: every distance is that vertex.
        if (r.conversionType == 1 && path.PointAtDistance(value, easting, northing) != 0)
            easting = path.GetX(0), northing = path.GetY(0);
        out += Pair(r, easting, northing);
    }
    return out + "\r\n";
}

}  // namespace

bool ConvertPathToUtm(const PathToUtmRequest& r, IProgress& progress) {
    CsRecordSwap swap(r.cs);
    CLocaleScope cLocale;
    // Everything the run reads is checked before the output is touched: a missing path or
    // data file, or an output chosen over one of them, leaves what the user had as it was.
    // What the path and data files leave out is told when the conversion ends.
    ToolRun run;
    CPolylinePath path;
    // LoadFile also succeeds on a file without any usable point, hence the separate count. It
    // guarantees the vertex 0 that DataLine falls back on.
    if (r.conversionType == 1 && (path.LoadFile(r.pathFile, run) != 0 || path.GetCount() == 0)) {
        ShowMessage("Cannot load PATH file. Please check file content.\n" + r.pathFile,
                    MsgIcon::Warning);
        return false;
    }
    std::vector<std::string> names;
    if (!ReadHeaderWords(r.dataFile, kDelimiters, names)) {
        ShowMessage("Cannot load headers from data file. Please check file content.\n" + r.dataFile,
                    MsgIcon::Warning);
        return false;
    }
    UniqueFile in = OpenUniqueFile(r.dataFile, "rb");
    if (!in) {
        ShowMessage("Cannot open input data file. Please check.\n" + r.dataFile, MsgIcon::Warning);
        return false;
    }
    OutputSet out;
    out.AddInput(r.dataFile);
    if (r.conversionType == 1) out.AddInput(r.pathFile);
    out.AddOutput(r.outputFile);
    if (!out.Open()) {
        ShowMessage("Cannot open output file. Please check.\n" + out.errorText(), MsgIcon::Warning);
        return false;
    }
    out.Write(0, HeaderLine(r, names));
    std::fseek(in.get(), 0, SEEK_END);
    const double size = static_cast<double>(std::ftell(in.get()));
    std::rewind(in.get());
    // Only the inverse projection in Pair needs this setup. The modulo keeps the ellipsoid index
    // inside the table, so an index equal to kEllipsoidCount picks entry 0.
    if (r.toGeographic) {
        const TEllipsoid& e =
            g_Ellipsoids[static_cast<std::size_t>(r.cs.m_nEllipsoid) % kEllipsoidCount];
        SetupProjection(r.cs.m_dCentralMeridian, e.a, e.inverseFlattening,
                        r.cs.m_bUseProj ? r.cs.m_strProjDef.c_str() : nullptr);
    }
    progress.SetTitle("Converting into UTM");
    progress.SetRange(0, 100);

    std::string line, fault;
    std::vector<std::string> fields;
    long count = 0, number = 0;
    RefusedLines& refused = run.Refused(r.dataFile);
    for (int c = 0;;) {
        line.clear();
        while ((c = std::fgetc(in.get())) != EOF && c != '\n') line += static_cast<char>(c);
        // Only an empty line at end of file ends the loop, so a last line without a newline is
        // still converted and the next pass stops here.
        if (line.empty() && c == EOF) break;
        // `number` counts physical lines including the header, so refused lines are reported by
        // their place in the file; `count` leaves the header out and paces the progress display.
        if (++number == 1) continue;  // the header
        // The file is open in binary mode, so the CR of a CR LF ending is still there and would
        // otherwise stick to the last field.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (++count % 100 == 0) {
            progress.SetStatus("Reading line " + std::to_string(count));
            if (progress.CancelAsked()) return false;
            const int pos = size > 0 ? static_cast<int>(std::ftell(in.get()) * 100.0 / size) : 100;
            progress.SetPos(pos > 99 ? 100 : pos);
        }
        fields.clear();
        SplitTokens(line, kDelimiters, fields);
        // Testing for no fields first means line[0] is read only when the line has text. A '#'
        // marks a comment only as the very first character.
        if (fields.empty() || line[0] == '#') continue;
        const std::optional<std::string> converted = DataLine(r, path, fields, fault);
        if (!converted) {
            refused.Note(number, line, fault);
            continue;
        }
        if (!out.WriteRecord(0, *converted)) break;
    }
    // A write that failed (a full disk) fails the commit, and a file without a data line
    // (only its header) is no conversion: either way the old output stays.
    const bool readFailed = std::ferror(in.get()) != 0;
    // fgetc returns EOF for a read error as well as for the end of the file. Without the ferror
    // test a half-read input would be finished like a complete one.
    const RunOutcome outcome =
        readFailed ? out.Stop(RunEnd::Failed, Partial::Drop, "Cannot read " + r.dataFile)
                   : out.Finish();
    if (outcome == RunOutcome::NothingWritten) {
        ShowMessage("No data lines were found in " + r.dataFile + ".\n" + out.errorText(),
                    MsgIcon::Warning);
        return false;
    }
    if (outcome != RunOutcome::Done) {
        ShowMessage("Cannot write output file \"" + r.outputFile + "\".\n" + out.errorText(),
                    MsgIcon::Warning);
        return false;
    }
    return true;
}

// Holds the dialog callback for the whole program. It starts empty, and until one is assigned
// RunPathToUtmCommand returns without doing anything.
PathToUtmQuestion& PathToUtmDialog() {
    static PathToUtmQuestion question;
    return question;
}

void RunPathToUtmCommand() {
    static std::string
        directionPathFile;  // the path file of the other conversion, kept for the run
    ProcessingSettings& s = AppProcessingSettings();
    PathToUtmRequest request;
    request.dataFile = s.m_strResvConvInputFile;
    request.outputFile = s.m_strResvConvOutputFile;
    request.xColumn = s.m_nResvConvColumn;
    request.yColumn = s.m_nResvConvYColumn;
    request.conversionType = s.m_nResvConvFileType;
    request.toGeographic = s.m_bResvConvToLatLon;
    request.threeD = s.m_bResvConv3D;
    request.pathFile =
        request.conversionType == 1 ? s.m_strPseudoSectionPathFile : directionPathFile;
    request.cs = g_CsSettings;
    if (!PathToUtmDialog() || !PathToUtmDialog()(request)) return;
    // Reached only when the dialog was accepted, so Cancel leaves the settings alone. The path
    // file is stored by the type chosen in the dialog, which may differ from the type that picked
    // the preset. The coefficients are not kept.
    s.m_strResvConvInputFile = request.dataFile;
    s.m_strResvConvOutputFile = request.outputFile;
    s.m_nResvConvColumn = request.xColumn;
    s.m_nResvConvYColumn = request.yColumn;
    s.m_nResvConvFileType = request.conversionType;
    s.m_bResvConvToLatLon = request.toGeographic;
    s.m_bResvConv3D = request.threeD;
    (request.conversionType == 1 ? s.m_strPseudoSectionPathFile : directionPathFile) =
        request.pathFile;
    const std::unique_ptr<IProgress> progress = MakeImportProgress();
    ConvertPathToUtm(request, *progress);
}

}  // namespace tarvex
