/*
 * Exports the chosen line notes as one Interpex, RES2DINV or RES3DINV file.
 * ExportResvInversionFile drives the run: it asks for the format, checks the array geometry, finds
 * a common axis (the lines' mean direction or a path file), and has the points laid on that axis,
 * snapped to a line grid and binned. The entries, one per note, carry each line's data from step
 * to step. Questions and refusals about the geometry come before the output is opened, and a later
 * cancel or failure drops the partial output.
 */
#include "export/resistivity/inversion_export.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "export/resistivity/average_line_direction.h"
#include "export/resistivity/inversion_binning.h"
#include "export/resistivity/inversion_files.h"
#include "export/resistivity/inversion_records.h"
#include "export/resistivity/resv_line_data.h"
#include "model/containers/field_note_array.h"
#include "model/containers/position_array.h"
#include "model/document/survey_doc.h"
#include "model/files/save_proposal.h"
#include "model/grid/line_array.h"
#include "model/numeric/printf_text.h"
#include "model/time/time_code.h"
#include "platform/atomic_file.h"
#include "platform/line_ends.h"
#include "platform/message_box.h"
#include "platform/output_set.h"
#include "platform/progress.h"
#include "platform/seconds_date_text.h"
#include "platform/tool_run.h"
#include "positioning/paths/polyline_path.h"
#include "processing/get_normal.h"
#include "settings/cs_info.h"
#include "settings/export_file_settings.h"
#include "settings/processing_settings.h"

namespace tarvex {
namespace {

void Refuse(const char* text, MsgIcon icon = MsgIcon::Warning) { ShowMessage(text, icon); }

// The date of the survey's last position, as the Interpex header shows it: two-digit years
// up to 2050 as ever, whole years after (no reader could tell 2051 from 1951).
std::string LastPositionDate(const SurveyDoc& doc) {
    const TPositionArray& positions = *doc.m_pPositionArray;
    if (positions.GetLastIndex() < 0) return {};
    TDateTimeParts parts;
    TimeCodeToDateTime(parts, positions.GetTime(positions.GetLastIndex()), doc.m_nBaseYear);
    return PrintfText("%.2d/%.2d/%.2ld", parts.month, parts.day, DateTextYear(parts.fullYear));
}

// Fills the geometry of every entry on a live line; false (with the message) when the
// format can't hold their dipoles.
bool ReadGeometry(const SurveyDoc& doc, const TResvInversionSource& source, int format,
                  std::vector<TResvLineEntry>& entries) {
    const TResvLineEntry* first = nullptr;
    for (size_t e = 0; e < source.notes.size(); ++e) {
        TResvLineEntry& entry = entries[e];
        int line = 0;
        // Entries keep the index of their note even when the line isn't live, so source, entries
        // and point starts stay in step.
        entry.live = ResvNoteLine(doc, source.notes[e], line);
        if (!entry.live) continue;
        entry.lineNumber = doc.m_pLineNoteArray->GetAt(source.notes[e]).GetLine();
        // A receiver list shorter than the notes means receiver 0 for the rest.
        const int receiver = e < source.receivers.size() ? source.receivers[e] : 0;
        doc.m_pLineNoteArray->GetAt(source.notes[e])
            .ComputeElectrodePositions(&entry.F, &entry.P, &entry.S, &entry.C, doc.m_nQlxChannels,
                                       receiver, nullptr);
        // An exact comparison: the two dipoles must have the same stored length. Later steps rely
        // on it and use P alone for the dipole.
        bool fits = entry.P == entry.C;
        // An Interpex file is given one spacing for the whole run, so every live entry must match
        // the first. The other formats accept lines of different dipole lengths.
        if (format == kResvInterpex && first)
            fits = fits && entry.P == first->P && entry.C == first->C;
        if (!fits) {
            Refuse("Different receiver/transmitter dipole lengths.  Cannot export!");
            return false;
        }
        if (!first) first = &entry;
    }
    // Also false, without a message, when no line is live. True therefore promises at least one
    // live entry, which AverageAxis needs.
    return first != nullptr;
}

// Gathers the different P and S lengths, longest first, for ResvCommonSpacing. Entries with P =
// 10, S = 20 and P = 10, S = 30 give 30, 20, 10.
double CommonSpacingOf(const std::vector<TResvLineEntry>& entries) {
    std::vector<double> lengths;
    for (const TResvLineEntry& entry : entries)
        if (entry.live) {
            lengths.push_back(entry.P);
            lengths.push_back(entry.S);
        }
    // Sorting comes first because unique removes only equal neighbours.
    std::sort(lengths.begin(), lengths.end(), std::greater<>());
    lengths.erase(std::unique(lengths.begin(), lengths.end()), lengths.end());
    for (size_t i = 0; i < lengths.size(); ++i)
        std::fprintf(stderr, "dl_2[%zu]=%lf\n", i, lengths[i]);
    return ResvCommonSpacing(lengths.data(), static_cast<int>(lengths.size()));
}

// The defaults already suit a run along a path: axis (1, 0), centre 0 and not parallel.
// AverageAxis replaces them otherwise.
struct TAxis {
    double nx = 1.0, ny = 0.0, xAverage = 0.0, yAverage = 0.0;
    bool parallel = false;
    double azimuth = 0.0;
};

// The mean direction of the lines, turned onto the map axis when they all run exactly along
// one, and each line's own direction.
bool AverageAxis(const SurveyDoc& doc, const TResvInversionSource& source, int format, int plotKind,
                 std::vector<TResvLineEntry>& entries, TAxis& axis) {
    TAverageLineDirection mean;
    if (!GetAverageLineDirection(doc, source.notes, mean)) return false;
    axis.nx = mean.nx;
    axis.ny = mean.ny;
    axis.xAverage = mean.xAverage;
    axis.yAverage = mean.yAverage;
    const TResvLineEntry* first = nullptr;
    bool parallel = true;
    for (size_t e = 0; e < entries.size(); ++e) {
        if (!entries[e].live) continue;
        entries[e].lx = mean.lineX[e];
        entries[e].ly = mean.lineY[e];
        // The absolute value makes lines run in opposite directions count as parallel. The test is
        // exact, so the smallest difference in direction clears the flag.
        if (!first)
            first = &entries[e];
        else if (std::fabs(entries[e].lx * first->lx + entries[e].ly * first->ly) != 1.0)
            parallel = false;
    }
    const bool alongX = std::fabs(first->lx) == 1.0 && first->ly == 0.0;
    const bool alongY = first->lx == 0.0 && std::fabs(first->ly) == 1.0;
    // Parallel lines that run diagonally don't count: the axis is turned only onto map x or map y.
    axis.parallel = parallel && (alongX || alongY);
    if (axis.parallel) {
        if (format == kResvRes3dinv) {
            // With a centre of 0 nothing is subtracted from the points later, so the file keeps
            // map coordinates in both directions.
            axis.xAverage = axis.yAverage = 0.0;
            // The sign is dropped: a mean of (-1, 0) becomes (1, 0), so u grows with map x. Lines
            // run the other way are then found to be against the axis by LayPointsOnAxis.
            if (std::fabs(axis.nx) == 1.0)
                axis.ny = 0.0, axis.nx = 1.0;
            else
                axis.nx = 0.0, axis.ny = 1.0;
        } else if (format == kResvRes2dinv) {
            // Only the coordinate along the lines keeps its map value; the average across them
            // stays as the centre.
            if (alongX)
                axis.nx = 1.0, axis.ny = 0.0, axis.xAverage = 0.0;
            else
                axis.nx = 0.0, axis.ny = 1.0, axis.yAverage = 0.0;
        }
    }
    std::fprintf(stderr, "nx_a=%lf, ny_a = %lf  %d x_av=%.1lf y_av=%.1lf \n", axis.nx, axis.ny,
                 plotKind, axis.xAverage, axis.yAverage);
    // With x as the first argument the angle runs clockwise from north: (1, 0) gives 90 and (0,
    // -1) gives 180.
    axis.azimuth = std::atan2(axis.nx, axis.ny) / 0.017453292522222223;
    // A bearing, as the Interpex dialog takes it: lines running NNW give 340, not -20.
    if (axis.azimuth < 0.0) axis.azimuth += 360.0;
    // A tiny negative angle plus 360 can round to exactly 360, which becomes 0 here.
    if (axis.azimuth >= 360.0) axis.azimuth -= 360.0;
    return true;
}

// Along a path each line runs with the path (+1) or against it (-1), judged by where its
// ends fall on the path.
void PathDirections(const SurveyDoc& doc, const TResvInversionSource& source,
                    const CPolylinePath& path, std::vector<TResvLineEntry>& entries) {
    TLineArray& lines = *doc.m_pLineArray;
    const TPositionArray& positions = *doc.m_pPositionArray;
    // Positions are divided by the coordinate scale to bring them into the units of the path's
    // points.
    const double scale = doc.m_dCoordScale;
    for (size_t e = 0; e < entries.size(); ++e) {
        int line = 0;
        if (!entries[e].live || !ResvNoteLine(doc, source.notes[e], line)) continue;
        double fx, fy, offset, first = 0.0, last = 0.0;
        // a is where the line ended and b where it started, whichever way the file runs.
        int a = lines.GetFirstIndex(line), b = lines.GetLastIndex(line);
        if (positions.GetTime(a) < positions.GetTime(b)) std::swap(a, b);
        path.ProjectPoint(positions.GetX(a) / scale, positions.GetY(a) / scale, fx, fy, offset,
                          first);
        path.ProjectPoint(positions.GetX(b) / scale, positions.GetY(b) / scale, fx, fy, offset,
                          last);
        // first belongs to the line's end and last to its start. A line that starts 20 along the
        // path and ends at 80 has last <= first and gets +1.
        entries[e].lx = last <= first ? 1.0 : -1.0;
        // The axis along a path is (1, 0), so the sign in lx alone decides whether LayPointsOnAxis
        // takes the line as against.
        entries[e].ly = 0.0;
    }
}

// The remembered name of a format's file, beside the survey; never the survey's own file
// (numbered past it) nor the path file the run reads (the format's first default instead).
std::string ProposedOutput(const SurveyDoc& doc, const std::string& remembered,
                           const std::string& firstDefault, const std::string& input) {
    const std::string survey = doc.GetPathName();
    std::string proposed = NumberedPastSurvey(PlaceBesideSurvey(survey, remembered), survey);
    if (!input.empty() && IsSameFile(proposed, input))
        proposed = NumberedPastSurvey(PlaceBesideSurvey(survey, firstDefault), survey);
    return proposed;
}

}  // namespace

std::string InversionCsDescriptor(const SurveyDoc& doc) {
    return doc.m_bProjected ? g_CsSettings.ToDescriptor() : std::string();
}

// Returns 1 with the points filled, or 0 with them untouched when the line data can't be had. The
// entry starts are asked for because LayPointsOnAxis divides the points by them.
int ExtractResvLinePoints(SurveyDoc& doc, std::span<const int> notes,
                          std::span<const int> receivers, int pathMode, TResvLinePoints& points) {
    ResvLineData data;
    if (!GetResvLineData(doc, std::vector<int>(notes.begin(), notes.end()),
                         std::vector<int>(receivers.begin(), receivers.end()), pathMode,
                         kResvEntryStart, data))
        return 0;
    points.x = std::move(data.x);
    points.y = std::move(data.y);
    points.rho = std::move(data.rho);
    points.entryStart = std::move(data.entryStart);
    return 1;
}

// Returns 1 only when the file has been written; a cancel, a refusal and a failure all give 0.
int ExportResvInversionFile(TResvInversionSource& source, IResvInversionDialogs& dialogs,
                            IProgress& progress) {
    if (!source.doc || !HasLineNotes(*source.doc) || source.notes.empty()) return 0;
    SurveyDoc& doc = *source.doc;
    ExportFileSettings& exportFiles = AppExportFileSettings();
    ProcessingSettings& processing = AppProcessingSettings();

    TResvExportChoice choice;
    // A remembered value outside 0 to 2 is brought into range, so the dialog opens on a format
    // that exists.
    choice.format = std::clamp(exportFiles.g_iResivaneExportType, 0, 2);
    choice.pathFile = processing.m_strPseudoSectionPathFile;
    if (!dialogs.ChooseExportType(choice)) return 0;
    // Remembered as soon as the choice is confirmed, even if the run ends later without a file.
    exportFiles.g_iResivaneExportType = choice.format;
    const int format = choice.format;
    const bool threeD = format == kResvRes3dinv;
    const bool alongPath = choice.orientation == kResvAlongPathFile;
    CPolylinePath ownPath;
    // With a path file chosen, a path supplied by the caller is cleared and loaded in place, so it
    // holds the file's points afterwards.
    CPolylinePath& path = source.path ? *source.path : ownPath;
    // What the path file leaves out is told when the export ends.
    ToolRun pathRun;
    if (alongPath) {
        path.Clear();
        // A path needs two points to have a direction, so a file with one point is refused like an
        // unreadable one.
        if (path.LoadFile(choice.pathFile, pathRun) < 0 || path.GetCount() < 2) {
            Refuse(
                "Failure reading path points from the data file.\nPlease check path file name and "
                "try "
                "again!\n");
            return 0;
        }
    }

    if (const std::string refusal = ZeroDipoleRefusal(doc, source.notes, source.receivers);
        !refusal.empty()) {
        Refuse(refusal.c_str());
        return 0;
    }
    // A warning only: the export goes on with the chosen notes.
    if (const std::string missing = LinesWithoutGeometry(doc); !missing.empty())
        ShowMessage(missing, MsgIcon::Warning);
    std::vector<TResvLineEntry> entries(source.notes.size());
    if (!ReadGeometry(doc, source, format, entries)) return 0;
    double s = 0.0;
    // For Interpex any live entry would do, as ReadGeometry has made sure that their dipoles are
    // equal.
    for (const TResvLineEntry& entry : entries)
        if (entry.live) {
            s = entry.P;
            break;
        }
    // The other formats may mix lengths, so their grid step must suit every P and S.
    if (format != kResvInterpex) s = CommonSpacingOf(entries);

    TAxis axis;
    if (alongPath)
        PathDirections(doc, source, path, entries);
    else if (!AverageAxis(doc, source, format, source.plotKind, entries, axis))
        return 0;

    TResvLinePoints points;
    if (!source.extract || !source.extract(doc, source.notes, source.receivers, 1, points)) {
        Refuse("Export failed: memory allocation error!");
        return 0;
    }
    if (alongPath) {
        for (size_t i = 0; i < points.x.size(); ++i) {
            double fx, fy, offset, along = 0.0;
            path.ProjectPoint(points.x[i], points.y[i], fx, fy, offset, along);
            // The path is straightened: x becomes the distance along it and y becomes 0, so the
            // offset from the path is lost.
            points.x[i] = along;
            points.y[i] = 0.0;
        }
        axis.nx = 1.0;
        axis.ny = 0.0;
    } else {
        // The RES2DINV and RES3DINV titles write the centre to a decimetre: measure from
        // that centre, so reading the file back through its title moves no record (the line
        // grid's moves, which the user is asked about, are the only ones the file makes). An
        // Interpex header carries no centre: its records keep their own distances from it.
        if (format != kResvInterpex) {
            axis.xAverage = std::nearbyint(axis.xAverage * 10.0) / 10.0;
            axis.yAverage = std::nearbyint(axis.yAverage * 10.0) / 10.0;
        }
        // Uses the rounded centre, the same values that go into the title below; subtracting the
        // unrounded ones would put the records off from it.
        for (size_t i = 0; i < points.x.size(); ++i) {
            points.x[i] -= axis.xAverage;
            points.y[i] -= axis.yAverage;
        }
    }
    double nx90 = 0.0, ny90 = 1.0;
    get_normal(axis.nx, axis.ny, nx90, ny90);
    // Turning the normal round mirrors the order of the lines across the axis, so it must happen
    // before yLine is computed.
    if (source.plotKind == 2 && !alongPath) nx90 = -nx90, ny90 = -ny90;
    std::fprintf(stderr, "pDoc->m_iPseudoSection=%d\n", source.plotKind);
    std::fprintf(stderr, "nx_a = %lf ny_a = %lf  nx_a90=%lf ny_a90 = %lf\n", axis.nx, axis.ny, nx90,
                 ny90);

    LayPointsOnAxis(points, axis.nx, axis.ny, nx90, ny90, entries);
    // Snapping needs the yLine values of the call above and runs for every format, though the user
    // is asked about moves for 3-D files only.
    const TLineGrid lineGrid = SnapLinesToGrid(entries, s, axis.parallel);
    // A 3-D file needs at least two distinct lines. Along a path every y is 0, so such a run ends
    // here too.
    if (threeD && lineGrid.gap == kNoLineGap) {
        Refuse("Can not export 3-D file: all Y positions  are same!");
        return 0;
    }
    if (threeD) {
        const std::string moved = MovedLinesQuestion(entries, lineGrid);
        // No is the default answer, and anything but Yes ends the run before an output is opened.
        if (!moved.empty() && ShowMessage(moved, MsgIcon::Question, MsgButtons::YesNo,
                                          MsgAnswer::No) != MsgAnswer::Yes)
            return 0;
    }
    // Both stay 0 when the live entries have no points; the binning then finds nothing and the run
    // ends with the no-record message.
    double xmin = 0.0, xmax = 0.0;
    ElectrodeRange(entries, xmin, xmax);

    TInterpexParams interpex;
    TRes2dinvParams res2dinv;
    std::string outputFile;
    int method = 0;
    if (format == kResvInterpex) {
        interpex.date = LastPositionDate(doc);
        interpex.spacing = s;
        interpex.azimuth = axis.azimuth;
        interpex.left = xmin;
        interpex.file = ProposedOutput(doc, exportFiles.g_strInterpexOutputFile,
                                       ExportFileSettings().g_strInterpexOutputFile, {});
        if (!dialogs.EditInterpex(interpex)) return 0;
        // The left edge may have been edited, and it becomes the start of the first bin.
        xmin = interpex.left;
        method = interpex.method;
        outputFile = interpex.file;
    } else {
        res2dinv.spacing = s;
        res2dinv.threeD = threeD;
        res2dinv.file = ProposedOutput(
            doc, threeD ? exportFiles.g_strRes3dinvOutputFile : exportFiles.g_strRes2dinvOutputFile,
            threeD ? ExportFileSettings().g_strRes3dinvOutputFile
                   : ExportFileSettings().g_strRes2dinvOutputFile,
            alongPath ? choice.pathFile : std::string());
        if (!dialogs.EditRes2dinv(res2dinv)) return 0;
        // The spacing confirmed in the dialog replaces the computed one for the bins and the file;
        // the line grid above keeps the computed one.
        s = res2dinv.spacing;
        std::fprintf(stderr, "dLength = %lf\n", s);
        method = res2dinv.method;
        outputFile = res2dinv.file;
    }
    // Written as a negation so that a value that is not a number is refused as well; the next line
    // divides by s.
    if (!(s > 0.0)) return 0;
    // The extra bin covers the remainder: a span of 95 with s = 10 gives 9 + 1 = 10 bins, the last
    // from 90 to 100. A left edge set far past xmax gives 0 or less, and no bin is visited.
    const int electrodes = static_cast<int>(std::trunc((xmax - xmin) / s)) + 1;

    // Neither the survey's file nor the path file read for the run may be the output.
    OutputSet run;
    // Must be registered before Open, so that choosing the path file as output is caught before it
    // is overwritten.
    if (alongPath) run.AddInput(choice.pathFile);
    const std::size_t out = run.AddOutput(outputFile);
    if (!run.Open()) {
        ShowMessage("Can not open output file!\n" + run.errorText(), MsgIcon::Warning);
        return 0;
    }
    progress.SetTitle(format == kResvInterpex ? "Export INTERPEX format"
                                              : "Export RES2DINV format");
    progress.SetRange(0, 100);

    TBinning binning{xmin, s, electrodes, method, format == kResvInterpex};
    std::string text;
    std::vector<TResvInvRecord> records;
    if (format == kResvInterpex) text = InterpexHeader(interpex, s, xmin);
    // Interpex rows are appended behind the header, so an unchanged size after binning means that
    // no row was produced.
    const std::size_t headerSize = text.size();
    if (!BinEntries(entries, binning, text, records, progress)) {
        run.Stop(RunEnd::Cancelled, Partial::Drop);
        return 0;
    }
    // Done once over the records of all entries, since passes over one line can yield records at
    // the same place.
    if (format != kResvInterpex) MergeEqualResvRecords(records, threeD);
    // A file of headers alone is no export: say so instead of writing it.
    if (format == kResvInterpex ? text.size() == headerSize : records.empty()) {
        // The output is already open by now, so it has to be dropped before the message is shown.
        run.Stop(RunEnd::Failed, Partial::Drop);
        Refuse(
            "The chosen lines give no record to export (no reading with an apparent resistivity "
            "above "
            "0.00001 on the electrode grid).\nNothing was written.");
        return 0;
    }
    if (format != kResvInterpex) {
        // Carries the axis, normal and centre the points were laid out with, so they must not
        // change between the projection and this line.
        TInversionTitle title{res2dinv.title, source.csDescriptor, axis.nx,      axis.ny, nx90,
                              ny90,           axis.xAverage,       axis.yAverage};
        if (threeD) {
            text = Res3dinvText(title, source.plotKind, records, s, lineGrid);
        } else if (alongPath) {
            text = Res2dinvPathText(title, choice.pathFile, records, s, path);
        } else {
            text = Res2dinvText(title, records, s);
        }
    }
    run.CountRecord(out);
    // The run is closed on either path: Finish after a good write, Stop with the partial file
    // dropped after a bad one. A failure in Finish is reported below too.
    const RunOutcome outcome = run.Write(out, WithCrlf(text))
                                   ? run.Finish()
                                   : run.Stop(RunEnd::Failed, Partial::Drop, run.errorText());
    if (outcome != RunOutcome::Done) {
        ShowMessage(run.errorText(), MsgIcon::Stop);
        return 0;
    }
    return 1;
}

}  // namespace tarvex
