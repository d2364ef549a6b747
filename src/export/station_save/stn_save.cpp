#include "export/station_save/stn_save.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string_view>
#include <vector>

#include "export/station_save/station_file_losses.h"
#include "export/station_save/stn_survey_code.h"
#include "instruments/station/station_line_writer.h"
#include "model/containers/field_note_array.h"
#include "model/containers/pause_array.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/document/doc_services.h"
#include "model/document/survey_doc.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"
#include "platform/atomic_file.h"
#include "platform/message_box.h"
#include "platform/progress.h"

namespace tarvex {
namespace {

// Text is gathered in memory and handed to the file in large pieces.
constexpr size_t kFlushSize = 1 << 20;

// FixedColumnValue(thousandths / 1000.0 + bias). With no bias (of either sign) adding it to
// the thousandths first gives the same value, minus zero included, so the integer path
// serves the usual case.
std::string_view BiasedValueText(double thousandths, double bias, FixedColumnText& text) {
    if (bias == 0.0) return FixedColumnThousandths(thousandths + bias, text);
    text.general = FixedColumnValue(thousandths / 1000.0 + bias);
    return text.general;
}

class StnSaver {
public:
    StnSaver(SurveyDoc& doc, AtomicFile& file, IProgress& progress)
        : m_doc(doc), m_file(file), m_progress(progress) {}

    // 1 written, 0 cancelled; write errors are kept in m_writeFailed.
    int WriteBaseStation();
    int WriteSurvey();
    bool Flush();
    bool writeFailed() const { return m_writeFailed; }

private:
    StationTime TimeOf(double timeCode) { return m_times.Of(timeCode, m_doc.m_nBaseYear); }
    void FlushIfFull() {
        if (m_text.size() >= kFlushSize) Flush();
    }
    struct Span {
        int first, last, lineIndex;
    };
    std::vector<Span> WrittenSpans() const;
    bool NewestFirst() const;
    void CountMarkReadings(const std::vector<Span>& spans);
    int SegmentSize(int positionIndex) const;
    int ReadingsAfterLastPosition() const;
    void WritePositions(int first, int last, int lineIndex);
    void WriteSegmentReadings(const TPosition& position, int positionIndex);
    void WriteReadingsAfterLastPosition();
    void WriteReading(int r);
    void WritePositionRecord(const TPosition& position, int positionIndex);
    void WriteLoggedAt(int r, int beforePosition);
    void WriteSerialTextsAt(int r, int beforePosition);
    void WriteNote(const TFieldNote& note);
    bool WriteLineGeometryNote(int lineIndex);

    SurveyDoc& m_doc;
    AtomicFile& m_file;
    IProgress& m_progress;
    std::string m_text;
    bool m_writeFailed = false;
    FixedColumnText m_valueText[2];
    StationTimeCache m_times;
    std::vector<double> m_values;
    std::vector<int> m_flagged;
    size_t m_nextSerialText = 0;
    // Per line index + 1 (0: no line), the index of its geometry note (-1: none).
    std::vector<int> m_lineNotes;
    // Per position index, the reading count its mark line carries.
    std::vector<int> m_markReadings;
};

bool StnSaver::Flush() {
    if (!m_text.empty() && !m_file.Write(m_text)) m_writeFailed = true;
    m_text.clear();
    return !m_writeFailed;
}

int StnSaver::WriteBaseStation() {
    AppendSurveyHeaderLine(m_text, 2, 1);
    const TReadingArray& readings = *m_doc.m_pReadingArray;
    const int last = readings.GetLastIndex();
    for (int r = 0; r <= last; ++r) {
        const int count = r + 1;
        if (count % 300 == 1) {
            m_progress.SetStatus("Working on reading " + std::to_string(count));
            m_progress.SetPos(static_cast<int>(100LL * count / (last + 1)));
            if (m_progress.CancelAsked()) return 0;
        }
        WriteSerialTextsAt(r - 1, INT_MAX);
        const TReading reading = readings.GetAt(r);
        std::string_view values[2];
        for (int c = 0; c < 2; ++c)
            values[c] =
                reading.GetValueFlag(c)
                    ? kFlaggedValueText
                    : BiasedValueText(reading.GetValue(c), readings.m_dFieldBias, m_valueText[c]);
        AppendReadingTextLine(m_text, values[0], values[1],
                              TimeOf(reading.GetTime() + readings.m_dClockBias),
                              reading.GetFlags());
        FlushIfFull();
    }
    WriteSerialTextsAt(INT_MAX, INT_MAX);
    m_progress.SetPos(100);
    return 1;
}

int StnSaver::WriteSurvey() {
    if (m_doc.m_nAurixMethod >= 0) AppendAurixLine(m_text, m_doc.m_nAurixMethod);
    const int coordinates =
        (m_doc.m_bGpsCorrected || m_doc.m_bProjected) ? 0 : (m_doc.m_bGeographic ? 1 : 0);
    TFieldNoteArray* lineNotes = m_doc.m_pLineNoteArray.get();
    const bool perLineNotes = lineNotes && lineNotes->GetLastIndex() >= 0;
    AppendSurveyHeaderLine(m_text, SurveyCodeOfKind(m_doc.GetDocKindByte()), coordinates,
                           perLineNotes ? &m_doc.m_dSampleInterval : nullptr);

    if (m_doc.m_pPauseArray) m_doc.m_pPauseArray->Rewind();
    if (m_doc.m_pFieldNoteArray) m_doc.m_pFieldNoteArray->Rewind();

    const TPositionArray& positions = *m_doc.m_pPositionArray;
    const std::vector<Span> spans = WrittenSpans();
    CountMarkReadings(spans);
    for (std::size_t k = 0; k < spans.size(); ++k) {
        const Span& span = spans[k];
        if (span.lineIndex >= 0) {
            if (span.first >= 0 && span.first <= positions.GetLastIndex())
                m_progress.SetStatus("Working on line " +
                                     std::to_string(positions.GetAt(span.first).GetLine()));
            if (m_progress.CancelAsked()) return 0;
        }
        WritePositions(span.first, span.last, span.lineIndex);
        m_progress.SetPos(static_cast<int>(100LL * (k + 1) / spans.size()));
    }
    WriteReadingsAfterLastPosition();
    return 1;
}

// The positions written, line by line in the grid's order; a survey of one position has no
// line, and its position is still the survey.
std::vector<StnSaver::Span> StnSaver::WrittenSpans() const {
    const TLineArray& lines = *m_doc.m_pLineArray;
    const int lastLine = std::min(m_doc.m_pGrid->GetLastLine(), lines.GetLastIndex());
    std::vector<Span> spans;
    if (lines.GetLastIndex() < 0) spans.push_back({0, m_doc.m_pPositionArray->GetLastIndex(), -1});
    for (int l = 0; l <= lastLine; ++l) {
        const TLine line = lines.GetAt(l);
        if (!line.IsDeleted()) spans.push_back({line.GetFirst(), line.GetLast(), l});
    }
    return spans;
}

// The readings written before a position's mark: its segment as WriteSegmentReadings writes
// it.
int StnSaver::SegmentSize(int positionIndex) const {
    const TPosition position = m_doc.m_pPositionArray->GetAt(positionIndex);
    const int r = std::min(position.GetReadingIndex(), m_doc.m_pReadingArray->GetLastIndex());
    const int n = position.GetReadingCount();
    if (r < 0 || n <= 0) return 0;
    return std::max(0, r - std::max(0, position.GetReadingIndex() - n + 1) + 1);
}

int StnSaver::ReadingsAfterLastPosition() const {
    const TPositionArray& positions = *m_doc.m_pPositionArray;
    const int lastPosition = positions.GetLastIndex();
    const int after = lastPosition >= 0 ? positions.GetAt(lastPosition).GetReadingIndex() : -1;
    return std::max(0, m_doc.m_pReadingArray->GetLastIndex() - std::max(0, after + 1) + 1);
}

// Whether the survey's records run newest first: by its readings, else its marks, else its one
// reading and one mark, by which of them comes first.
bool StnSaver::NewestFirst() const {
    const TPositionArray& positions = *m_doc.m_pPositionArray;
    const TReadingArray& readings = *m_doc.m_pReadingArray;
    const int lastPosition = positions.GetLastIndex();
    const int lastReading = readings.GetLastIndex();
    if (lastReading >= 1) return readings.GetTime(0) > readings.GetTime(lastReading);
    if (lastPosition >= 1) return positions.GetTime(0) > positions.GetTime(lastPosition);
    if (lastReading < 0 || lastPosition < 0) return false;
    const bool readingFirst = positions.GetAt(0).GetReadingIndex() >= 0;
    return readingFirst ? readings.GetTime(0) > positions.GetTime(0)
                        : readings.GetTime(0) < positions.GetTime(0);
}

// A mark line of a survey read from the T-430's own files counts the readings recorded since
// the mark before it in time, as the instrument writes it. In a survey oldest first those are
// the readings written just above the mark (its own segment); in one newest first (the
// instrument's order, and what it opens as) the readings written below it, up to the next mark
// written. Any other survey's mark owns the readings its importer gave it, and says so.
void StnSaver::CountMarkReadings(const std::vector<Span>& spans) {
    const TPositionArray& positions = *m_doc.m_pPositionArray;
    const int lastPosition = positions.GetLastIndex();
    m_markReadings.assign(static_cast<std::size_t>(std::max(0, lastPosition + 1)), 0);
    for (int p = 0; p <= lastPosition; ++p) m_markReadings[p] = positions.GetReadingCount(p);
    if (m_doc.m_eMarkReadingCounts != MarkReadingCounts::SinceMarkBeforeIt || !NewestFirst())
        return;
    int previous = -1;  // the mark written last
    for (const Span& span : spans)
        for (int p = std::max(0, span.first); p <= span.last && p <= lastPosition; ++p) {
            if (positions.GetAt(p).IsDeleted()) continue;
            if (previous >= 0) m_markReadings[previous] = SegmentSize(p);
            previous = p;
        }
    if (previous >= 0) m_markReadings[previous] = ReadingsAfterLastPosition();
}

// The undeleted positions first..last, each after its readings; lineIndex < 0 when the
// positions form no line (and so carry no line geometry).
void StnSaver::WritePositions(int first, int last, int lineIndex) {
    const TPositionArray& positions = *m_doc.m_pPositionArray;
    bool geometryWritten = false;
    for (int p = std::max(0, first); p <= last && p <= positions.GetLastIndex(); ++p) {
        const TPosition position = positions.GetAt(p);
        if (position.IsDeleted()) continue;
        WriteSegmentReadings(position, p);
        // What was logged before the mark, also when its segment holds no reading.
        WriteLoggedAt(position.GetReadingIndex(), p);
        WritePositionRecord(position, p);
        // What was logged after the mark, before the next reading.
        WriteLoggedAt(position.GetReadingIndex(), p + 1);
        if (!geometryWritten) geometryWritten = WriteLineGeometryNote(lineIndex);
        FlushIfFull();
    }
}

void StnSaver::WriteSegmentReadings(const TPosition& position, int positionIndex) {
    const int r = position.GetReadingIndex();
    const int n = position.GetReadingCount();
    if (r < 0 || n <= 0) return;
    const int last = m_doc.m_pReadingArray->GetLastIndex();
    for (int i = std::max(0, r - n + 1); i <= r && i <= last; ++i) {
        WriteLoggedAt(i - 1, INT_MAX);  // what was logged before the reading stays before it
        WriteReading(i);
        // At the segment's last reading only what was logged before its mark comes here.
        WriteLoggedAt(i, i == r ? positionIndex : INT_MAX);
    }
}

// Readings logged after the last mark belong to no segment, but they are the survey's all
// the same; so are notes and pauses that no reading or mark took.
void StnSaver::WriteReadingsAfterLastPosition() {
    const TPositionArray& positions = *m_doc.m_pPositionArray;
    const int lastPosition = positions.GetLastIndex();
    const int after = lastPosition >= 0 ? positions.GetAt(lastPosition).GetReadingIndex() : -1;
    const int last = m_doc.m_pReadingArray->GetLastIndex();
    for (int i = std::max(0, after + 1); i <= last; ++i) {
        WriteLoggedAt(i - 1, INT_MAX);
        WriteReading(i);
        WriteLoggedAt(i, INT_MAX);
        FlushIfFull();
    }
    WriteLoggedAt(INT_MAX, INT_MAX);
}

// Records stay in file order in their arrays, so each is written at the first place at or
// after its own; one whose place was left out (a deleted position's readings) comes at the
// next place rather than being lost.
bool LoggedBy(int at, int positionIndex, int r, int beforePosition) {
    return at < r || (at == r && positionIndex < beforePosition);
}
bool LoggedBy(const TPause& record, int r, int beforePosition) {
    return LoggedBy(record.GetReadingIndex(), record.GetPositionIndex(), r, beforePosition);
}

// Notes, pauses and serial texts keep the place the reader found them at: after reading r
// and, when logged after a mark, after that mark (their position index). beforePosition
// limits what is written to records logged before that position's mark.
//
// At one place they come in the order they were logged: by time, and at equal times serial
// texts, then notes, then pauses. A GPS keeps sending while the survey is paused, so its
// sentences and the pause records interleave.
void StnSaver::WriteLoggedAt(int r, int beforePosition) {
    enum class Kind { None, Text, Note, Pause };
    for (;;) {
        Kind next = Kind::None;
        double nextTime = 0;
        // Candidates in the order that wins a tie.
        auto consider = [&](Kind kind, double time) {
            if (next == Kind::None || time < nextTime) {
                next = kind;
                nextTime = time;
            }
        };
        const std::vector<TSerialText>& texts = m_doc.m_aSerialTexts;
        if (m_nextSerialText < texts.size()) {
            const TSerialText& text = texts[m_nextSerialText];
            if (LoggedBy(text.m_nReadingIndex, text.m_nPositionIndex, r, beforePosition))
                consider(Kind::Text, text.m_dTime);
        }
        std::unique_ptr<TFieldNote> note;
        if (m_doc.m_pFieldNoteArray) note = m_doc.m_pFieldNoteArray->NewCurrentItem();
        if (note && LoggedBy(*note, r, beforePosition)) consider(Kind::Note, note->GetTime());
        std::unique_ptr<TPause> pause;
        if (m_doc.m_pPauseArray) pause = m_doc.m_pPauseArray->NewCurrentItem();
        if (pause && LoggedBy(*pause, r, beforePosition)) consider(Kind::Pause, pause->GetTime());

        switch (next) {
            case Kind::None:
                return;
            case Kind::Text:
                AppendSerialTextLine(m_text, texts[m_nextSerialText++].m_strRecord);
                break;
            case Kind::Note:
                WriteNote(*note);
                m_doc.m_pFieldNoteArray->Advance();
                break;
            case Kind::Pause:
                AppendPauseLine(m_text, StationLayout::FixedColumns,
                                static_cast<unsigned>(pause->GetKind()), TimeOf(pause->GetTime()));
                m_doc.m_pPauseArray->Advance();
                break;
        }
    }
}

void StnSaver::WriteReading(int r) {
    const TReading reading = m_doc.m_pReadingArray->GetAt(r);
    const StationTime time = TimeOf(reading.GetTime());
    // Receiver mode 2 and above: multi-receiver resistivity readings.
    if (m_doc.m_nQlxChannels >= 2) {
        const int receivers = std::max(0, m_doc.m_nQlxValues);
        m_values.assign(static_cast<size_t>(receivers), 0.0);
        m_flagged.assign(static_cast<size_t>(receivers), 0);
        for (int i = 0; i < receivers; ++i) {
            m_flagged[i] = reading.GetValueFlag(i);
            m_values[i] = reading.GetValue(i) / 1000.0;
        }
        AppendReceiverReadingLine(m_text, m_values, m_flagged, time);
        return;
    }
    std::string_view values[2];
    for (int c = 0; c < 2; ++c)
        values[c] = reading.GetValueFlag(c)
                        ? kFlaggedValueText
                        : FixedColumnThousandths(reading.GetValue(c), m_valueText[c]);
    AppendReadingTextLine(m_text, values[0], values[1], time, reading.GetFlags());
}

void StnSaver::WritePositionRecord(const TPosition& position, int positionIndex) {
    StationMark mark;
    mark.x = position.GetX() / m_doc.m_dCoordScale;
    mark.y = position.GetY() / m_doc.m_dCoordScale;
    mark.counter = m_markReadings[static_cast<std::size_t>(positionIndex)];
    mark.line = position.GetLine();
    mark.mark = position.GetMark();
    mark.flag = position.GetSourceFlags();
    const bool degrees = m_doc.m_bGeographic && !m_doc.m_bGpsCorrected;
    AppendMarkLine(m_text, StationLayout::FixedColumns, mark, TimeOf(position.GetTime()),
                   degrees ? 10 : 3);
}

void StnSaver::WriteNote(const TFieldNote& note) {
    AppendTextLine(m_text, StationLayout::FixedColumns, static_cast<unsigned>(note.GetKind()),
                   note.GetText(), TimeOf(note.GetTime()));
}

// Serial texts (GPS sentences above all) are written back as they were read: a survey
// saved without them could no longer be mapped from its GPS data.
void StnSaver::WriteSerialTextsAt(int r, int beforePosition) {
    const std::vector<TSerialText>& texts = m_doc.m_aSerialTexts;
    for (; m_nextSerialText < texts.size(); ++m_nextSerialText) {
        const TSerialText& text = texts[m_nextSerialText];
        if (!LoggedBy(text.m_nReadingIndex, text.m_nPositionIndex, r, beforePosition)) break;
        AppendSerialTextLine(m_text, text.m_strRecord);
    }
}

bool StnSaver::WriteLineGeometryNote(int lineIndex) {
    const TFieldNoteArray* notes = m_doc.m_pLineNoteArray.get();
    if (!notes) return false;
    // Each line's note is looked up by its line, whatever order lines and notes are in: a
    // note passed over for another line would be lost from the saved file.
    if (m_lineNotes.empty()) {
        for (int j = 0; j <= notes->GetLastIndex(); ++j) {
            // A survey without lines keeps its note at slot 0, after its one position.
            const int line = std::max(0, notes->GetAt(j).GetLineIndex() + 1);
            if (static_cast<size_t>(line) >= m_lineNotes.size())
                m_lineNotes.resize(static_cast<size_t>(line) + 1, -1);
            if (m_lineNotes[static_cast<size_t>(line)] < 0)
                m_lineNotes[static_cast<size_t>(line)] = j;
        }
    }
    const auto slot = static_cast<size_t>(std::max(0, lineIndex + 1));
    if (slot >= m_lineNotes.size()) return false;
    const int j = m_lineNotes[slot];
    if (j < 0) return false;
    const TFieldNote note = notes->GetAt(j);
    // The record holds the array as stored (mode 0), not as one receiver sees it: the
    // reader stores what it reads, so anything else would move the array on every save.
    double values[4];
    note.ComputeElectrodePositions(&values[0], &values[1], &values[2], &values[3], 0, 0, nullptr);
    AppendTrsvLine(m_text, static_cast<unsigned>(note.GetKind()), values, TimeOf(note.GetTime()));
    return true;
}

int WriteStnFileSilently(SurveyDoc& doc, const std::string& path, int saveAs) {
    SilentProgress progress;
    return WriteStnFile(doc, path, saveAs, progress);
}

}  // namespace

int WriteStnFile(SurveyDoc& doc, const std::string& path, int saveAs, IProgress& progress) {
    if (!doc.m_pReadingArray || !doc.m_pPositionArray || !doc.m_pLineArray || !doc.m_pGrid) {
        ShowMessage("Cannot save " + path + ": the document holds no survey.", MsgIcon::Stop);
        return 0;
    }
    // Asked before anything is written: a No leaves the file on disk as it was.
    const StationFileLosses losses = StationFileLossesOf(doc);
    if (losses.Any() && ShowMessage(StationFileLossQuestion(losses, path), MsgIcon::Warning,
                                    MsgButtons::YesNo, MsgAnswer::No) != MsgAnswer::Yes)
        return 0;
    AtomicFile file(path);
    file.SavesDocument(&doc);  // its own file it may replace; another document's it may not
    if (!file.Open()) {
        ShowMessage(file.errorText(), MsgIcon::Stop);
        return 0;
    }
    progress.SetTitle(std::string(saveAs ? "Save as T-430/431 Ascii " : "Save ") + " " + path);
    progress.SetRange(0, 100);
    StnSaver saver(doc, file, progress);
    const int written =
        doc.GetDocKind() == kDocBaseStation ? saver.WriteBaseStation() : saver.WriteSurvey();
    if (!written) return 0;  // the temporary file goes with `file`
    if (!saver.Flush() || !file.Commit()) {
        ShowMessage(file.errorText().empty() ? "Cannot write " + path : file.errorText(),
                    MsgIcon::Stop);
        return 0;
    }
    return 1;
}

void RegisterStationSaving() { Services().WriteStnFile = WriteStnFileSilently; }

}  // namespace tarvex
