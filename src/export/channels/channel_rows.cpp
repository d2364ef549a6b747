// The segment walk of the channel export: consecutive valid positions of the track bound a
// segment; the readings of every taking-part document between them become rows.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <new>

#include "export/channels/channel_export.h"
#include "export/channels/channel_text.h"
#include "export/channels/kvr_channel_output.h"
#include "export/channels/sensor_track.h"
#include "export/column_export/deleted_value_marker.h"
#include "export/column_export/raw_serial_text.h"
#include "export/diurnal/base_stations.h"
#include "export/offsets/drop_short_lines.h"
#include "export/user_flags.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/document/survey_doc.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"
#include "model/time/time_code.h"
#include "platform/message_box.h"
#include "platform/progress.h"
#include "platform/refused_lines.h"
#include "platform/seconds_date_text.h"
#include "settings/export_file_settings.h"
#include "settings/positioning_settings.h"

namespace tarvex {
namespace {

constexpr int kProgressEvery = 200;
bool IsSuspectValue(double v) { return v > 9.99e22 && v < 1.001e23; }

// Every base station works on its undeleted readings while the export runs, and gets its
// full array back on every way out.
class UndeletedBaseReadings {
public:
    explicit UndeletedBaseReadings(const std::vector<SurveyDoc*>& bases) : m_bases(bases) {
        for (SurveyDoc* b : m_bases) b->UseUndeletedReadings(1);
    }
    ~UndeletedBaseReadings() {
        for (SurveyDoc* b : m_bases) b->UseUndeletedReadings(0);
    }

private:
    std::vector<SurveyDoc*> m_bases;
};

double ReadingTime(const SurveyDoc& d, int r) {
    return d.m_pReadingArray->GetTime(r) + d.m_pReadingArray->m_dClockBias;
}

// Of the items `indexes` (oldest first), those outside the longest run whose times never go
// back: the fewest to leave out so that the rest lie in time order. A record whose time runs
// ahead of the records around it is left out for its own time, not the sound records after
// it for theirs.
std::vector<int> OutOfTimeOrder(const std::vector<int>& indexes,
                                const std::function<double(int)>& timeOf) {
    const std::size_t n = indexes.size();
    std::vector<double> tailTimes;       // per run length, the least time its run can end at
    std::vector<std::size_t> tailItems;  // and the item that ends it
    std::vector<std::size_t> before(n, n);
    for (std::size_t k = 0; k < n; ++k) {
        const double t = timeOf(indexes[k]);
        const std::size_t length = static_cast<std::size_t>(
            std::upper_bound(tailTimes.begin(), tailTimes.end(), t) - tailTimes.begin());
        if (length > 0) before[k] = tailItems[length - 1];
        if (length == tailTimes.size()) {
            tailTimes.push_back(t);
            tailItems.push_back(k);
        } else {
            tailTimes[length] = t;
            tailItems[length] = k;
        }
    }
    std::vector<char> kept(n, 0);
    for (std::size_t k = tailItems.empty() ? n : tailItems.back(); k < n; k = before[k])
        kept[k] = 1;
    std::vector<int> out;
    for (std::size_t k = 0; k < n; ++k)
        if (!kept[k]) out.push_back(indexes[k]);
    return out;
}

double DisplayValue(const SurveyDoc& d, int r, int c) {
    return d.m_pReadingArray->GetValue(r, c) / 1000.0 + d.m_pReadingArray->m_dFieldBias;
}

class ChannelRowWriter {
public:
    ChannelRowWriter(SurveyDoc& doc, int format, std::FILE* out,
                     const std::vector<SurveyDoc*>& docs, const std::string& path,
                     IProgress& progress, std::FILE* profileList, RefusedLines& leftOut)
        : m_doc(doc),
          m_format(format),
          m_layout(ExportFormatOrText(format).layout),
          m_out(out),
          m_profileOut(profileList),
          m_docs(docs),
          m_path(path),
          m_progress(progress),
          m_positions(*doc.m_pPositionArray),
          m_lines(*doc.m_pLineArray),
          m_grid(*doc.m_pGrid),
          m_settings(doc.m_pGrid->m_channelExport),
          m_kvr(out),
          m_leftOut(leftOut) {}

    int Run();
    long written() const { return m_written; }
    long outsideBase() const { return m_outsideBase; }

private:
    // Steps of Run.
    bool AskAboutShortLines();
    bool FindOverlap();
    void StartIndexes();
    bool CheckQuality();
    bool Walk();
    void OpenProfileList();
    void CloseProfileList();

    bool Valid(int i) const {
        return !m_positions.IsDeleted(i) && (m_qualityOff || m_positions.GetGpsQuality(i) >= 0.5);
    }
    double PositionTime(int i) const { return m_positions.GetTime(i) + m_positionTimeOffset; }
    int GridLineOf(int number) const {
        auto it = m_gridLineOfNumber.find(number);
        return it == m_gridLineOfNumber.end() ? -1 : it->second;
    }
    int NextNewerEnd(int older);
    bool IsLoneWritable(int gridLine) const;
    bool WriteLonePosition(int position, int line, int gridLine, double layback, bool& pendingLine);
    bool WriteReading(int d, int r, double t, const SegmentEnds& ends, int line, int mark,
                      double layback);
    bool StartLineRecords(int line, int gridLine);
    void WriteProfileEntry();
    bool BaseValue(double t, double& value);
    void AppendDocumentColumns(std::string& row, kvr::DataRecord& record, int d, int r, double t,
                               int line, bool rowDocument);
    bool Progress();
    void AppendRawText(std::string& row, int d, int r);
    void NoteIfRunBack(int d, int r, double t);

    SurveyDoc& m_doc;
    int m_format;
    const ColumnLayout m_layout;
    std::FILE* m_out;
    std::FILE* m_profileOut;  // the caller's profile list output, or null
    std::vector<SurveyDoc*> m_docs;
    std::string m_path;
    IProgress& m_progress;
    TPositionArray& m_positions;
    TLineArray& m_lines;
    TGrid& m_grid;
    TChannelExportSettings& m_settings;
    KvrChannelOutput m_kvr;

    std::string m_marker;
    bool m_qualityOff = false;
    bool m_kvrDocument = false;
    double m_positionTimeOffset = 0.0;
    std::map<int, int> m_gridLineOfNumber;
    std::vector<int> m_index;  // per document: its current reading, walking towards 0
    long m_total = 0, m_written = 0;
    long m_outsideBase = 0;  // readings written without a diurnal value: no base reading near
    int m_rowCounter = 2;
    // Base stations for the diurnal channels, and their readings in time order.
    std::vector<SurveyDoc*> m_bases;
    std::vector<BaseSample> m_baseSamples;
    std::size_t m_baseCursor = 0;
    // Line-start records.
    bool m_lineStarted = false;
    int m_startedLine = 0;
    int m_lineStartRow = 2;
    // Plinto profile list: written where the first document asks for one.
    std::FILE* m_profile = nullptr;
    std::vector<int> m_profileColumns;
    // Raw serial text of each document, opened when first needed.
    std::vector<std::unique_ptr<RawSerialText>> m_raw;
    SensorTrack* m_track = nullptr;
    bool m_cancelled = false;  // the user confirmed Cancel
    // A KVR database's records that the walk passed over because their time runs back
    // before a record already written (or ahead of the records around it): the caller's, to
    // be told, never dropped in silence.
    RefusedLines& m_leftOut;
    double m_newestWritten = 0.0;
    // A KVR database's readings whose time runs ahead of the records around them (by index).
    std::vector<char> m_readingAhead;
    void LeaveOutRecordsAhead();
};

bool ChannelRowWriter::AskAboutShortLines() {
    const int minCount = m_positions.m_nLookForward + m_positions.m_nLookBack;
    int shortLines = 0;
    DropShortLines(m_doc, minCount, 0, &shortLines);
    if (shortLines == 0) return true;
    std::string question;
    if (shortLines == 1)
        question =
            "There is one line shorter than\n Look Forward Points + Look Back Points\nWould "
            "you like to skip this line?";
    else
        Appendf(question,
                "There are %d lines shorter than\n Look Forward Points + Look Back Points\nWould "
                "you like to skip these lines?",
                shortLines);
    if (ShowMessage(question, MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::Yes) !=
        MsgAnswer::Yes) {
        ShowMessage("Can not interpolate positions with shot lines. Export aborted", MsgIcon::Stop);
        return false;
    }
    DropShortLines(m_doc, minCount, 1, nullptr);
    m_grid.UpdateBounds();
    m_doc.SetModifiedFlag(true);
    m_doc.RedrawMapViews();
    return true;
}

bool ChannelRowWriter::FindOverlap() {
    const int last = m_positions.GetLastIndex();
    if (last < 0) {
        ShowMessage("No overlap between positions and readings");
        return false;
    }
    const double oldest = PositionTime(last), newest = PositionTime(0);
    for (SurveyDoc* d : m_docs) {
        const TReadingArray* r = d->m_pReadingArray.get();
        if (!r || r->GetLastIndex() < 0) continue;
        if (oldest <= ReadingTime(*d, 0) && newest >= ReadingTime(*d, r->GetLastIndex()))
            return true;
    }
    ShowMessage("No overlap between positions and readings");
    return false;
}

void ChannelRowWriter::StartIndexes() {
    const double oldest = PositionTime(m_positions.GetLastIndex());
    m_index.assign(m_docs.size(), -1);
    for (std::size_t d = 0; d < m_docs.size(); ++d) {
        const TReadingArray* r = m_docs[d]->m_pReadingArray.get();
        int i = r ? r->GetLastIndex() : -1;
        while (i >= 0 && ReadingTime(*m_docs[d], i) < oldest) --i;
        m_index[d] = i;
        m_total += i + 1;
    }
    // Every base reading in time order, whichever order each base file runs in.
    m_baseSamples.clear();
    m_baseCursor = 0;
    for (SurveyDoc* b : m_bases) {
        const TReadingArray* r = b->m_pReadingArray.get();
        for (int i = 0; r && i <= r->GetLastIndex(); ++i)
            m_baseSamples.push_back({ReadingTime(*b, i), DisplayValue(*b, i, 0), 0.0});
    }
    SortBaseSamples(m_baseSamples);
}

bool ChannelRowWriter::CheckQuality() {
    if (m_qualityOff) return true;
    for (int i = 1; i <= m_positions.GetLastIndex(); ++i)
        if (m_positions.GetGpsQuality(i) >= 0.5) return true;
    ShowMessage(
        "There is no valid GPS readings (all QC flags are 0)\nPlease load valid data or "
        "overwrite (File / Options menu)");
    return false;
}

// The diurnal base value at t, between the two base readings around it; none outside them.
bool ChannelRowWriter::BaseValue(double t, double& value) {
    double bias = 0;
    return BaseSampleAt(m_baseSamples, m_baseCursor, t, value, bias);
}

int ChannelRowWriter::NextNewerEnd(int older) {
    const double olderTime = PositionTime(older);
    for (int i = older - 1; i >= 0; --i) {
        if (!Valid(i)) continue;
        const bool sameTime = PositionTime(i) <= olderTime;
        const bool samePlace = m_kvrDocument && m_positions.GetX(i) == m_positions.GetX(older) &&
                               m_positions.GetY(i) == m_positions.GetY(older);
        if (sameTime || samePlace) {
            // A position that adds no time (or, in a KVR database, no place) cannot bound a
            // segment; it goes, and the document must be saved to keep that.
            m_positions.Delete(i);
            m_doc.SetModifiedFlag(true);
            continue;
        }
        return i;
    }
    return -1;
}

void ChannelRowWriter::WriteProfileEntry() {
    std::string entry;
    Appendf(entry, "#%d_%d %s BLUE RED %d %d", m_lineStartRow, m_rowCounter - 1, m_path.c_str(),
            static_cast<int>(m_profileColumns.size()), m_settings.m_nProfileValue);
    const int sensors = m_track->SensorCount();
    const bool perSensor = SelectedSensorCount(m_doc) >= static_cast<int>(m_profileColumns.size());
    for (std::size_t j = 0; j < m_profileColumns.size(); ++j) {
        const int col = m_profileColumns[j];
        if (perSensor)
            Appendf(entry, " %d %d h=%.5lf %d", 2 * static_cast<int>(j) + 1,
                    2 * static_cast<int>(j) + 2, m_track->Height(static_cast<int>(j)),
                    col + 2 * sensors - 2);
        else
            Appendf(entry, " 1 2 h=0. %d", col);
    }
    entry += "\r\n";
    std::fputs(entry.c_str(), m_profile);
}

bool ChannelRowWriter::StartLineRecords(int line, int gridLine) {
    if (m_profile && m_lineStarted) WriteProfileEntry();
    m_lineStarted = true;
    m_startedLine = line;
    m_lineStartRow = m_rowCounter;
    if (m_layout.lineRecords) std::fprintf(m_out, "LINE %d\r\n", line);
    if (m_format == kFormatKvr)
        return m_kvr.StartLine(line, gridLine >= 0 ? m_lines.GetLag(gridLine) : 0.0f);
    return true;
}

void ChannelRowWriter::AppendDocumentColumns(std::string& row, kvr::DataRecord& record, int d,
                                             int r, double t, int line, bool rowDocument) {
    const SurveyDoc& doc = *m_docs[d];
    const int n = doc.m_nChannelCount;
    for (int c = 0; c < n; ++c) {
        const bool mapped = m_format == kFormatKvr;
        if (!IsChannelExported(doc, c)) continue;
        if (r < 0) {
            if (!mapped) row += m_marker;
            continue;
        }
        if (!mapped) {
            if (doc.m_pReadingArray->GetValueFlag(r, c)) {
                row += m_marker;
            } else if (doc.m_bKvrDatabase && c == 16) {
                Appendf(row, " %11d", line);
            } else {
                const double v = DisplayValue(doc, r, c);
                if (IsSuspectValue(v))
                    Appendf(row, " %11s", "SUS");
                else
                    Appendf(row, rowDocument ? " %13.7lf" : " %11.5lf", v);
            }
        }
    }
    // The base value at the row's time, looked up once; a reading outside the base readings'
    // span gets none, and is counted once.
    double base = 0.0;
    int baseFound = -1;  // not looked up yet
    const auto baseAt = [&]() {
        if (baseFound < 0) {
            baseFound = BaseValue(t, base) ? 1 : 0;
            if (!baseFound) ++m_outsideBase;
        }
        return baseFound == 1;
    };
    if (doc.m_bDiurnalChannels) {
        for (int c = 0; c < n; ++c) {
            if (!IsChannelExported(doc, n + c) || m_format == kFormatKvr) continue;
            if (r < 0 || !baseAt() || doc.m_pReadingArray->GetValueFlag(r, c))
                row += m_marker;
            else
                Appendf(row, rowDocument ? " %13.7lf" : " %11.5lf", DisplayValue(doc, r, c) - base);
        }
    }
    if (m_format != kFormatKvr || r < 0) return;
    for (int k = 0; k < kvr::kDataFieldCount; ++k) {
        const int c = doc.m_aKvrFieldMap[k];
        if (&doc == &m_doc) continue;
        if (c == kKvrReadingIndexSource) {
            record[k] = static_cast<float>(doc.m_pReadingArray->GetLastIndex() - r + 1);
        } else if (c < 0) {
            continue;
        } else if (c < n) {
            record[k] =
                static_cast<float>(doc.m_bKvrDatabase && c == 16 ? line : DisplayValue(doc, r, c));
        } else if (c < 2 * n) {
            if (baseAt()) record[k] = static_cast<float>(DisplayValue(doc, r, c - n) - base);
        }
    }
}

bool ChannelRowWriter::WriteReading(int d, int r, double t, const SegmentEnds& ends, int line,
                                    int mark, double layback) {
    const bool geographic = !IsPlanarTrack(m_doc);
    const bool height = RowsCarryHeight(m_doc);
    std::string row;
    kvr::DataRecord record;
    record.fill(kvr::kNoValue);
    const SampleAt at = m_track->At(t, ends);
    const long outsideBefore = m_outsideBase;

    // Sensor coordinates.
    for (int s = 0; s < m_track->SensorCount(); ++s) {
        const double x = at.x[s] / m_doc.m_dCoordScale, y = at.y[s] / m_doc.m_dCoordScale;
        const bool wantX =
            m_kvrDocument ? m_settings.m_bExportX != 0 : IsChannelExported(m_doc, 0) != 0;
        const bool wantY =
            m_kvrDocument ? m_settings.m_bExportY != 0 : IsChannelExported(m_doc, 1) != 0;
        if (geographic) {
            if (wantX) Appendf(row, " %12.7lf", x);
            if (wantY) Appendf(row, " %11.7lf", y);
            if (height) Appendf(row, " %11.2lf", at.altitude);
        } else {
            if (wantX) Appendf(row, " %12.3lf", x - m_positions.m_dOriginX);
            if (wantY) Appendf(row, " %11.3lf", y - m_positions.m_dOriginY);
        }
    }
    const int coordinateChannels = CoordinateChannels(m_doc);
    if (!m_kvrDocument && coordinateChannels == 5) {
        if (IsChannelExported(m_doc, 2)) Appendf(row, " %12.0lf", at.quality);
        if (IsChannelExported(m_doc, 3)) Appendf(row, " %12.2lf", at.hdop);
        if (IsChannelExported(m_doc, 4)) Appendf(row, " %12.3lf", at.altitude);
    }
    // Channel columns: documents before the row's have no reading now, later ones share
    // the row when their current reading has exactly its time.
    std::vector<int> consumed;
    for (std::size_t e = 0; e < m_docs.size(); ++e) {
        int reading = -1;
        if (static_cast<int>(e) == d) {
            reading = r;
        } else if (static_cast<int>(e) > d && m_index[e] >= 0 &&
                   ReadingTime(*m_docs[e], m_index[e]) == t) {
            reading = m_index[e];
            consumed.push_back(static_cast<int>(e));
        }
        AppendDocumentColumns(row, record, static_cast<int>(e), reading, t, line,
                              static_cast<int>(e) == d);
    }
    if (!m_kvrDocument) {
        if (IsChannelExported(m_doc, coordinateChannels)) Appendf(row, " %11d", line);
        if (IsChannelExported(m_doc, coordinateChannels + 1)) Appendf(row, " %11d", mark);
        if (IsChannelExported(m_doc, coordinateChannels + 2)) Appendf(row, "%15.2lf", layback);
    }
    TDateTimeParts parts;
    TimeCodeToDateTime(parts, t, m_doc.m_nBaseYear);
    if (m_settings.m_bExportTime)
        Appendf(row, " %.2d:%.2d:%.2d.%.3d", parts.hour, parts.minute, parts.second,
                parts.milliseconds);
    if (m_settings.m_bExportDate)
        Appendf(row, "     %.2d/%.2d/%.2ld", parts.month, parts.day, DateTextYear(parts.fullYear));
    if (m_doc.m_nSerialExportMode == 1) AppendRawText(row, d, r);
    row += "\r\n";

    // The GPS document's own items of a KVR record.
    if (m_format == kFormatKvr) {
        const int n = m_doc.m_nChannelCount;
        for (int k = 0; k < kvr::kDataFieldCount; ++k) {
            const int c = m_doc.m_aKvrFieldMap[k];
            if (c < 0) continue;
            double v = 0.0;
            if (m_kvrDocument) {
                v = c == 16 ? line : DisplayValue(m_doc, r, c);
            } else if (c == 0) {
                v = at.x[0] / m_doc.m_dCoordScale - (geographic ? 0.0 : m_positions.m_dOriginX);
            } else if (c == 1) {
                v = at.y[0] / m_doc.m_dCoordScale - (geographic ? 0.0 : m_positions.m_dOriginY);
            } else if (c < coordinateChannels) {
                v = c == 2 ? at.quality : c == 3 ? at.hdop : at.altitude;
            } else if (c == coordinateChannels) {
                v = line;
            } else if (c == coordinateChannels + 1) {
                v = ends.olderMark;
            } else if (c < n) {
                v = layback;
            } else {
                continue;
            }
            record[k] = static_cast<float>(v);
        }
        record[kvr::kTime] = static_cast<float>(TimeCodeToHhmmss(t));
    }

    for (int e : consumed) --m_index[e];
    const int flag = m_doc.m_bFlaggedOnly ? FlagNumberAtTime(m_doc, t) : 0;
    if (!m_doc.m_bFlaggedOnly || flag >= 1) {
        if (m_format == kFormatKvr) {
            if (!m_kvr.WriteRecord(record)) return false;
        } else {
            if (m_doc.m_bFlaggedOnly) std::fprintf(m_out, "%d ", flag);
            if (m_doc.m_bCoordinatePairs)
                WriteCoordinatePairLines(m_out, m_track->SensorCount(), row);
            else
                std::fputs(row.c_str(), m_out);
        }
    } else {
        m_outsideBase = outsideBefore;  // a row not written has nothing to tell
    }
    ++m_rowCounter;
    return true;
}

void ChannelRowWriter::AppendRawText(std::string& row, int d, int r) {
    if (m_raw.size() < m_docs.size()) m_raw.resize(m_docs.size());
    std::unique_ptr<RawSerialText>& raw = m_raw[static_cast<std::size_t>(d)];
    if (!raw) {
        raw = std::make_unique<RawSerialText>();
        raw->Open(m_docs[static_cast<std::size_t>(d)]->m_strSerialTempFile);
    }
    if (!raw->IsOpen()) return;
    row += ' ';
    row +=
        raw->TextAt(m_docs[static_cast<std::size_t>(d)]->m_pReadingArray->GetAt(r).GetRawOffset());
}

// In a KVR database every record is its own position, so a reading the walk passes over is a
// record of the database that the Save would lose: one whose time lies before a record
// written already (a neighbour's time ran ahead of it).
void ChannelRowWriter::NoteIfRunBack(int d, int r, double t) {
    const SurveyDoc& doc = *m_docs[static_cast<std::size_t>(d)];
    if (!m_kvrDocument || &doc != &m_doc || m_written == 0 || !(t < m_newestWritten)) return;
    std::string text;
    Appendf(text, "fiducial %.10g, time %.10g", DisplayValue(doc, r, kvr::kFiducial),
            TimeCodeToHhmmss(t));
    m_leftOut.Note(doc.m_pReadingArray->GetLastIndex() - r + 1, text,
                   "its time lies before a record saved already");
}

bool ChannelRowWriter::Progress() {
    ++m_written;
    if (m_written % kProgressEvery != 0) return true;
    m_progress.SetStatus("Working on line " + std::to_string(m_written));
    if (m_progress.CancelAsked()) {
        m_cancelled = true;
        return false;
    }
    const long pos = m_total > 0 ? std::min<long>(100, m_written * 100 / m_total) : 100;
    m_progress.SetPos(static_cast<int>(pos));
    return true;
}

void ChannelRowWriter::OpenProfileList() {
    if (ProfileListOf(m_docs, m_format).empty()) return;
    m_profileColumns = m_docs[0]->m_aProfileColumns;
    m_profile = m_profileOut;
}

void ChannelRowWriter::CloseProfileList() {
    if (!m_profile) return;
    if (m_lineStarted) WriteProfileEntry();  // the last line's entry is due at the end
    m_profile = nullptr;
}

// A line with a single valid position has no segment of its own, so the walk passes over it
// as a break. In a KVR database every record is its own position: such a line is written
// unless it is deleted or left out of a KVR export.
bool ChannelRowWriter::IsLoneWritable(int gridLine) const {
    return m_kvrDocument && gridLine >= 0 && !m_lines.IsDeleted(gridLine) &&
           (m_format != kFormatKvr || m_lines.IsExportSelected(gridLine));
}

// The readings taken at the lone position's own time, written at that position.
bool ChannelRowWriter::WriteLonePosition(int position, int line, int gridLine, double layback,
                                         bool& pendingLine) {
    SegmentEnds ends;
    ends.older = ends.newer = position;
    ends.t0 = ends.t1 = PositionTime(position);
    ends.olderMark = ends.newerMark = m_positions.GetMark(position);
    m_track->StandAt(position);
    for (std::size_t d = 0; d < m_docs.size(); ++d) {
        SurveyDoc& doc = *m_docs[d];
        while (m_index[d] >= 0 && ReadingTime(doc, m_index[d]) < ends.t0) --m_index[d];
        while (m_index[d] >= 0 && ReadingTime(doc, m_index[d]) == ends.t0) {
            if (pendingLine) {
                if (!StartLineRecords(line, gridLine)) return false;
                pendingLine = false;
            }
            if (!WriteReading(static_cast<int>(d), m_index[d], ends.t0, ends, line, ends.olderMark,
                              layback))
                return false;
            m_newestWritten = m_written == 0 ? ends.t0 : std::max(m_newestWritten, ends.t0);
            --m_index[d];
            if (!Progress()) return false;
        }
    }
    return true;
}

// In a KVR database every record is a reading and its position. One whose time runs ahead of
// the records around it would end a segment past the sound records after it, which the walk
// would then pass over: such records are left out for their own time (their positions go, as
// a position that adds no time does, and their readings are told), before the walk.
void ChannelRowWriter::LeaveOutRecordsAhead() {
    std::vector<int> positions;
    for (int i = m_positions.GetLastIndex(); i >= 0; --i)
        if (Valid(i)) positions.push_back(i);
    for (int i : OutOfTimeOrder(positions, [this](int i) { return PositionTime(i); })) {
        m_positions.Delete(i);
        m_doc.SetModifiedFlag(true);
    }
    std::vector<int> readings;
    for (int r = m_doc.m_pReadingArray->GetLastIndex(); r >= 0; --r) readings.push_back(r);
    m_readingAhead.assign(readings.size(), 0);
    for (int r : OutOfTimeOrder(readings, [this](int r) { return ReadingTime(m_doc, r); }))
        m_readingAhead[static_cast<std::size_t>(r)] = 1;
}

bool ChannelRowWriter::Walk() {
    if (m_kvrDocument) LeaveOutRecordsAhead();
    int older = -1;
    for (int i = m_positions.GetLastIndex(); i >= 0; --i)
        if (Valid(i)) {
            older = i;
            break;
        }
    if (older < 0) return true;
    bool pendingLine = false;
    SegmentEnds ends;
    for (;;) {
        const int newer = NextNewerEnd(older);
        const int olderLine = m_positions.GetLine(older);
        const int gOlder = GridLineOf(olderLine);
        const bool lineBegins = !m_lineStarted || olderLine != m_startedLine;
        if (lineBegins) {
            pendingLine = true;
            for (std::size_t d = 0; d < m_docs.size(); ++d) {
                const int last = m_docs[d]->m_pReadingArray->GetLastIndex();
                if (m_index[d] < last) ++m_index[d];
            }
        }
        const int mode = AppPositioningSettings().g_bUseDrag;
        const double layback = mode == 2 && gOlder >= 0 ? m_lines.GetLayback(gOlder)
                                                        : AppPositioningSettings().g_dDragDistance;
        const int newerLine = newer < 0 ? olderLine : m_positions.GetLine(newer);
        // The older end begins its line and no segment of that line follows.
        const bool lone = lineBegins && (newer < 0 || newerLine != olderLine);
        if (lone && IsLoneWritable(gOlder) &&
            !WriteLonePosition(older, olderLine, gOlder, layback, pendingLine))
            return false;
        if (newer < 0) break;
        const int gNewer = GridLineOf(newerLine);
        bool brk = olderLine != newerLine || gOlder < 0 || gNewer < 0 ||
                   m_lines.IsDeleted(gOlder) || m_lines.IsDeleted(gNewer);
        if (m_format == kFormatKvr && !brk && !m_lines.IsExportSelected(gOlder)) brk = true;
        ends.t0 = PositionTime(older);
        ends.t1 = PositionTime(newer);
        ends.older = older;
        ends.newer = newer;
        ends.olderMark = m_positions.GetMark(older);
        ends.newerMark = m_positions.GetMark(newer);
        if (brk)
            m_track->Forget();
        else
            m_track->MoveTo(ends, mode != 0, layback);

        for (std::size_t d = 0; d < m_docs.size(); ++d) {
            SurveyDoc& doc = *m_docs[d];
            while (m_index[d] >= 0) {
                const int r = m_index[d];
                const double t = ReadingTime(doc, r);
                if (&doc == &m_doc && static_cast<std::size_t>(r) < m_readingAhead.size() &&
                    m_readingAhead[static_cast<std::size_t>(r)]) {
                    std::string text;
                    Appendf(text, "fiducial %.10g, time %.10g",
                            DisplayValue(doc, r, kvr::kFiducial), TimeCodeToHhmmss(t));
                    m_leftOut.Note(doc.m_pReadingArray->GetLastIndex() - r + 1, text,
                                   "its time runs ahead of the records around it");
                    --m_index[d];
                    continue;
                }
                if (t < ends.t0) {  // stepped back before the segment: already passed
                    NoteIfRunBack(static_cast<int>(d), r, t);
                    --m_index[d];
                    continue;
                }
                if (t > ends.t1) break;
                const int mark = std::fabs(t - ends.t1) > std::fabs(t - ends.t0) ? ends.olderMark
                                                                                 : ends.newerMark;
                if (brk) {
                    --m_index[d];
                    for (std::size_t e = d + 1; e < m_docs.size(); ++e)
                        while (m_index[e] >= 0 && ReadingTime(*m_docs[e], m_index[e]) == t)
                            --m_index[e];
                    continue;
                }
                if (pendingLine) {
                    if (!StartLineRecords(olderLine, gOlder)) return false;
                    pendingLine = false;
                }
                if (!WriteReading(static_cast<int>(d), r, t, ends, olderLine, mark, layback))
                    return false;
                m_newestWritten = m_written == 0 ? t : std::max(m_newestWritten, t);
                --m_index[d];
                if (!Progress()) return false;
            }
        }
        older = newer;
    }
    // Readings left behind the track's newest position whose time runs back were passed over
    // as well.
    for (std::size_t d = 0; d < m_docs.size(); ++d)
        for (int r = m_index[d]; r >= 0; --r)
            NoteIfRunBack(static_cast<int>(d), r, ReadingTime(*m_docs[d], r));
    return true;
}

int ChannelRowWriter::Run() {
    m_marker = DeletedValueMarker(AppExportFileSettings());
    m_kvrDocument = m_doc.m_bKvrDatabase != 0;
    if (m_kvrDocument) m_kvr.WriteBackAsRead(&m_doc.m_kvrLinesAsRead);
    m_qualityOff = AppPositioningSettings().m_bAcceptInvalidGps || m_doc.m_bSarvo;
    m_positionTimeOffset = m_positions.m_dTimeOffset + m_positions.m_dPositionTimeOffset;
    for (SurveyDoc* d : m_docs)
        if (!d->m_pReadingArray) return kRowsFailed;

    const bool offsets = m_positions.m_nOffsetMode == 0;
    if (offsets && !m_doc.m_aAdditionalShifts.empty() && !AskAboutShortLines()) return kRowsFailed;

    std::unique_ptr<SensorTrack> track;
    try {
        track = std::make_unique<SensorTrack>(m_doc, offsets);
        for (int l = m_grid.GetFirstLine(); l <= m_grid.GetLastLine(); ++l)
            m_gridLineOfNumber[m_lines.GetLineNumber(l)] = l;
    } catch (const std::bad_alloc&) {
        ShowMessage("CANNOT ALLOCATE MEMORY FOR OFFSET CORRECTION");
        return kRowsFailed;
    }
    m_track = track.get();

    m_progress.SetTitle(ExportFormatOrText(m_format).name + " output: " + m_path);
    m_progress.SetRange(0, 100);
    m_progress.SetStatus("Working on line ");
    OpenProfileList();

    if (!FindOverlap()) return kRowsFailed;
    for (SurveyDoc* b : m_settings.m_aBaseDocs)
        if (b && b->m_pReadingArray) m_bases.push_back(b);
    UndeletedBaseReadings undeleted(m_bases);
    StartIndexes();
    if (!CheckQuality()) return kRowsFailed;
    const bool done = Walk();
    // A cancelled export keeps what it wrote as complete files; one that failed is dropped.
    if (!done && !m_cancelled) return kRowsFailed;
    if (m_format == kFormatKvr) m_kvr.Finish();
    CloseProfileList();
    if (!done) return kRowsCancelled;
    m_progress.SetPos(100);
    return kRowsWritten;
}

}  // namespace

std::string ProfileListOf(const std::vector<SurveyDoc*>& docs, int format) {
    if (docs.empty() || format == kFormatKvr) return {};
    const SurveyDoc& first = *docs[0];
    if (!first.m_bExportProfile || first.m_aProfileColumns.empty()) return {};
    return first.m_strProfileListFile;
}

int WriteChannelRows(SurveyDoc& doc, int format, std::FILE* out,
                     const std::vector<SurveyDoc*>& docs, const std::string& path,
                     IProgress& progress, RefusedLines& leftOut, std::FILE* profileList, long* rows,
                     long* outsideBase) {
    if (rows) *rows = 0;
    if (outsideBase) *outsideBase = 0;
    if (!doc.m_pPositionArray || !doc.m_pLineArray || !doc.m_pGrid) return kRowsFailed;
    leftOut.NameUnit("record");
    ChannelRowWriter writer(doc, format, out, docs, path, progress, profileList, leftOut);
    const int result = writer.Run();
    if (rows) *rows = writer.written();
    if (outsideBase) *outsideBase = writer.outsideBase();
    return result;
}

}  // namespace tarvex
