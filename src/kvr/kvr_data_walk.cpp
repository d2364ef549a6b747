#include "kvr/kvr_data_walk.h"

#include <cstdio>
#include <utility>

#include "platform/message_box.h"

namespace tarvex::kvr {

namespace {

enum class LineStart { Sound, CutShort, Damaged };

// A header whose own indices agree (the LAG record right after it, the next header right
// after its last data record) but that counts more records than the file still holds
// belongs to a file that was cut short inside this line: its whole records are worth
// keeping. Indices that disagree mean the header itself is damaged.
bool IndicesAgree(const LineHeader& header) {
    return int64_t{header.lagIndex} == int64_t{header.headerIndex} + 1 &&
           int64_t{header.nextHeaderIndex} == int64_t{header.lastDataIndex} + 1;
}

// The next line's header and LAG record, if they hold together: the LAG record follows the
// header and, where another line follows, the data records the header counts fit in what is
// left of the file (the last line is read to the end of the file whatever it counts). A
// header that fails this is damaged, and so is everything after it, unless the file merely
// ends inside the line.
LineStart ReadSoundLineStart(BlockRecordReader& file, int64_t fileSize, LineHeader& header,
                             float* lag, std::vector<LineStartAsRead>& asRead) {
    LineStartAsRead read;
    if (!file.Read(read.header)) return LineStart::Damaged;
    header = DecodeLineHeader(read.header);
    if (!file.Read(read.lag) || !IsLagRecord(read.lag)) return LineStart::Damaged;
    *lag = DecodeLag(read.lag);
    asRead.push_back(read);
    if (header.IsLastLine()) return LineStart::Sound;
    const int64_t left = (fileSize - file.Offset()) / kRecordSize;
    const int count = header.DataRecordCount();
    if (count < 0) return LineStart::Damaged;
    if (count <= left) return LineStart::Sound;
    return IndicesAgree(header) ? LineStart::CutShort : LineStart::Damaged;
}

// The next line that holds data records (older split tools leave empty ones), or the last.
LineStart ReadSoundLine(BlockRecordReader& file, int64_t fileSize, LineHeader& header, float* lag,
                        std::vector<LineStartAsRead>& asRead) {
    LineStart start = ReadSoundLineStart(file, fileSize, header, lag, asRead);
    while (start == LineStart::Sound && header.DataRecordCount() <= 0 && !header.IsLastLine())
        start = ReadSoundLineStart(file, fileSize, header, lag, asRead);
    return start;
}

}  // namespace

DataRecordWalk::DataRecordWalk(std::FILE* file, int64_t fileSize, std::string path,
                               std::vector<LineStartAsRead>& linesAsRead, RefusedLines& refused)
    : m_file(file),
      m_fileSize(fileSize),
      m_path(std::move(path)),
      m_linesAsRead(linesAsRead),
      m_refused(refused),
      m_reader(file) {}

bool DataRecordWalk::Begin() {
    if (ReadSoundLine(m_reader, m_fileSize, m_header, &m_lag, m_linesAsRead) == LineStart::Damaged)
        return false;
    return StartLine();
}

bool DataRecordWalk::StartLine() {
    m_line = m_header.LineNumber();
    ++m_lineIndex;
    m_recordNumber = m_header.lagIndex;
    m_lineStart = m_reader.Offset();
    m_span = FindLineSpan(m_file, m_lineStart, m_fileSize, m_header);
    m_taken = false;
    m_part = m_span.sound ? Part::Sound : Part::Head;
    m_left = m_span.head;
    return true;
}

int64_t DataRecordWalk::CountedAhead() const {
    return DataRecordsAhead(m_file, m_lineStart, m_fileSize, m_header);
}

bool DataRecordWalk::NextLine() {
    if (m_header.IsLastLine()) return false;
    if (m_part != Part::Sound) {
        if (m_span.nextLineAt >= 0) {
            if (!m_reader.Seek(m_span.nextLineAt)) {
                m_damagedAfter = true;
                return false;
            }
        } else if (m_span.cutShort) {
            return false;
        } else if (m_span.unread > 0) {
            // Neither the line's records nor the next line lie where the header puts them.
            m_damagedAfter = true;
            return false;
        }
        // Else every record the line counts was read whole: what follows them decides.
    }
    if (ReadSoundLine(m_reader, m_fileSize, m_header, &m_lag, m_linesAsRead) ==
        LineStart::Damaged) {
        m_damagedAfter = true;
        return false;
    }
    return StartLine();
}

bool DataRecordWalk::TakeHead(RecordBytes& bytes) {
    if (!m_reader.Read(bytes)) return false;
    ++m_walked;
    if (--m_left == 0) {
        m_lastTaken = DecodeDataRecord(bytes);
        m_taken = true;
    }
    return true;
}

// The records between the line's head and its tail are no records: each is counted, with
// where the line lost its bytes. A file that merely ends inside the line is told at the end.
void DataRecordWalk::RefuseUnread() {
    if (m_span.unread <= 0 || m_span.cutShort) return;
    char text[128];
    if (m_taken)
        std::snprintf(text, sizeof text, "line %d, after fiducial %.10g, time %.10g", m_line,
                      static_cast<double>(m_lastTaken[kFiducial]),
                      static_cast<double>(m_lastTaken[kTime]));
    else
        std::snprintf(text, sizeof text, "line %d, at its start", m_line);
    const std::string reason =
        m_span.lostBytes > 0
            ? "the line has lost " + std::to_string(m_span.lostBytes) +
                  " bytes there: what is left of them is no whole record"
            : std::string("the line's bytes there no longer fall on whole records");
    for (int64_t i = 0; i < m_span.unread; ++i) m_refused.Note(++m_walked, text, reason);
}

bool DataRecordWalk::NextBytes(RecordBytes& bytes) {
    for (;;) {
        switch (m_part) {
            case Part::Sound:
                if (!SoundLineGoesOn()) {
                    if (!NextLine()) return false;
                    continue;  // nothing left out: the next line's records follow
                }
                // nothing left out: a piece of a record at the end is told by TellEnd
                if (!m_reader.Read(bytes)) return false;
                ++m_recordNumber;
                ++m_walked;
                return true;  // nothing left out: the record is given out
            case Part::Head:
                // nothing left out: the record is given out
                if (m_left > 0 && TakeHead(bytes)) return true;
                RefuseUnread();
                m_part = Part::Tail;
                m_left = m_span.tail > 0 && m_reader.Seek(m_span.tailAt) ? m_span.tail : 0;
                continue;
            case Part::Tail:
                if (m_left > 0 && m_reader.Read(bytes)) {
                    --m_left;
                    ++m_walked;
                    return true;  // nothing left out: the record is given out
                }
                if (!NextLine()) return false;
                continue;
        }
    }
}

void DataRecordWalk::TellEnd() const {
    if (m_damagedAfter) {
        ShowMessage("The KVR file " + m_path + " is damaged after line " + std::to_string(m_line) +
                        ": its line headers do not match its records.\nThe lines up to line " +
                        std::to_string(m_line) + " have been loaded.",
                    MsgIcon::Warning);
        return;
    }
    // The file ended before the line's last record (a partial record included): the whole
    // records read stay, and the user learns in which line the file was cut.
    int64_t read = 0;
    if (m_part == Part::Sound) {
        if (m_walked == 0 || m_recordNumber >= m_header.lastDataIndex) return;
        read = m_recordNumber - m_header.lagIndex;
    } else if (m_span.cutShort) {
        read = m_span.head;
    } else {
        return;
    }
    ShowMessage("The KVR file " + m_path + " is damaged after line " + std::to_string(m_line) +
                    ": the file ends after " + std::to_string(read) + " of the line's " +
                    std::to_string(int64_t{m_header.lastDataIndex} - m_header.lagIndex) +
                    " data records.\nEvery whole record up to there has been loaded.",
                MsgIcon::Warning);
}

}  // namespace tarvex::kvr
