#include "instruments/station/import_430_ascii.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "import/time_base_years.h"
#include "model/containers/array_memory.h"
#include "model/containers/field_note_array.h"
#include "model/containers/pause_array.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"
#include "model/document/import_steps.h"
#include "model/document/importer_registry.h"
#include "model/document/run_session.h"
#include "model/document/serial_channel_choice.h"
#include "model/document/stn_serial_scan.h"
#include "model/document/survey_doc.h"
#include "model/time/lone_time_records.h"
#include "model/time/time_code.h"
#include "platform/message_box.h"
#include "platform/record_text.h"
#include "platform/refused_lines.h"
#include "platform/token_numbers.h"
#include "positioning/gps_parsing/nmea_checksum_report.h"
#include "settings/document_settings.h"
#include "settings/positioning_settings.h"

namespace tarvex {
namespace {

// Average length of a station line, for the progress bar and the first allocation.
constexpr std::int64_t kBytesPerLine = 49;
constexpr int kProgressEvery = 200;
constexpr double kMaxDetectValue = 120000.0;
constexpr int kDetectLines = 5;

LoadProgressMaker& ProgressMaker() {
    static LoadProgressMaker maker = nullptr;
    return maker;
}

std::unique_ptr<IProgress> MakeProgress() {
    if (ProgressMaker())
        if (std::unique_ptr<IProgress> progress = ProgressMaker()()) return progress;
    return std::make_unique<SilentProgress>();
}

bool IsPassOverTag(int tag) { return tag == 9 || tag == 12 || tag == 21 || tag == 33; }

bool IsBlankLine(const char* line) {
    for (; *line; ++line)
        if (*line != ' ' && *line != '\t' && *line != '\x1a') return false;
    return true;
}

// The "AURIX METHOD n" line that may open a file is no record.
bool IsAurixLine(const char* line, long lineNumber, int firstRecordLine) {
    int method = 0;
    return lineNumber == 1 && firstRecordLine == 2 && ParseAurixLine(line, &method);
}

bool AskSampleInterval(double interval) {
    char text[512];
    std::snprintf(text, sizeof text,
                  "Sample rate in this STN file is set to %lgs.\nThis is not either 1s or 0.5s "
                  "which are Resivane defaults.\nPlease press \"Yes\" if this correct or press "
                  "\"No\" to default to 1 second.\n\nNOTE: WRONG SAMPLE RATE WILL CAUSE SEVERE "
                  "POSITIONING ERRORS!",
                  interval);
    return ShowMessage(text, MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No) == MsgAnswer::Yes;
}

}  // namespace

void SetStationLoadProgress(LoadProgressMaker maker) { ProgressMaker() = maker; }

int DetectSurveyType(std::FILE* file, int* geographic) {
    *geographic = 0;
    StationLineReader reader(file, kStationSniffBuffer);
    char line[kStationLineChunk + 1];
    int counted = 0;
    // not a record: a detector: its first records tell the survey's kind
    while (counted < kDetectLines && reader.ReadLine(line, kStationLineChunk)) {
        int tag = -1;
        const bool tagged = ReadStationTag(line, &tag);
        if (tagged && IsPassOverTag(tag)) continue;
        ++counted;
        if (!tagged) continue;
        const char* record = StationRecordText(line);
        if (tag == 0) {
            // A reading: two values that are numbers in the instrument's range, then its time
            // and date. Values such as "4800x" are no reading, never one of 4800.
            const NumberColumns reading = ReadNumberColumns(record, {"value 1", "value 2"}, 4);
            const auto inRange = [](double v) { return v >= 0 && v <= kMaxDetectValue; };
            if (reading.record && reading.fault.empty() && inRange(reading.values[0]) &&
                inRange(reading.values[1])) {
                std::string time(reading.words[2]), date(reading.words[3]);
                double code;
                if (ParseStationTime(time.data(), date.data(), kAnyStationBaseYear, &code))
                    return kT430NoSurveyHeader;
            }
        } else if (tag == 3 || tag == 6) {
            StationMarkRecord mark;
            if (ParseMarkRecord(record, kAnyStationBaseYear, mark)) return kT430NoSurveyHeader;
        } else if (tag == 99) {
            StationSurveyHeader header;
            if (!ParseSurveyHeader(record, header)) continue;
            double interval = header.sampleInterval;
            if (interval != 1.0 && interval != 0.5 && !AskSampleInterval(interval)) interval = 1.0;
            AppDocumentSettings().g_dSampleInterval = interval;
            switch (header.type) {
                case 0:
                    if (header.geographic == 1) {
                        *geographic = 1;
                        return 1;
                    }
                    return 0;
                case 1:
                    if (header.geographic == 1) *geographic = 1;
                    return 1;
                case 2:
                case 3:
                    return header.type;
                default:
                    break;
            }
        }
    }
    return kT430NotStationFile;
}

CImport430Ascii::CImport430Ascii(SurveyDoc& doc, const OpenOptions& open, int surveyValue,
                                 RefusedLines& refused, RefusedLines& flagged, std::string path)
    : T430Records(doc, open),
      m_reader(doc.m_pOpenFile),
      m_refused(refused),
      m_flagged(flagged),
      m_nSurveyValue(surveyValue),
      m_strPath(std::move(path)) {
    ThisRun().nmeaChecksumErrors = 0;
}

CImport430Ascii::~CImport430Ascii() { ReportNmeaChecksumErrors(); }

int CImport430Ascii::Load() {
    int kind = 0;
    switch (m_nSurveyValue) {
        case kT430UserSimple:
            kind = kDocSimpleSurvey;
            m_bSimple = true;
            break;
        case kT430HeaderSimple:
            kind = kDocSimpleSurvey;
            break;
        case kT430UserMapped:
        case kT430HeaderMapped:
            kind = kDocMappedSurvey;
            break;
        case kT430UserBase:
        case kT430HeaderBase:
            kind = kDocBaseStation;
            m_bIgnoreMarks = true;
            break;
        case kT430HeaderStation:
            kind = kDocStationSurvey;
            break;
        default:
            return 0;
    }
    m_doc.SetDocKindByte(static_cast<uint8_t>(kind));
    // The instrument's marks count the readings since the mark before them in time; a station
    // survey the program saved (of a T-410 or a "Line #" file) keeps the counts it was given.
    m_doc.m_eMarkReadingCounts = kind == kDocStationSurvey ? MarkReadingCounts::AsImported
                                                           : MarkReadingCounts::SinceMarkBeforeIt;

    char line[kStationLineChunk + 1];
    int firstRecordLine = 1;
    if (m_reader.ReadLine(line, kStationLineChunk)) {
        int method = 0;
        if (ParseAurixLine(line, &method)) {
            // Aurix data is this document's alone: later documents are not Aurix data.
            m_doc.m_nAurixMethod = method;
            if (method != 0) m_doc.m_bAurixMethodSet = 1;
            // The header after an Aurix line is the survey's own, not a joined file's.
            firstRecordLine = 2;
        }
    }

    const std::int64_t length = m_reader.FileLength();
    std::int64_t estimate = length / kBytesPerLine;
    if (estimate < 1) estimate = 1;
    m_doc.m_pReadingArray->SetCapacity(static_cast<int>(estimate));
    // Each reading holds its two field values and their difference.
    m_doc.m_pSensorArray->SetCapacity(static_cast<int>(3 * estimate));
    // The lines fill those buffers front to back; their pages are made ready on helper
    // threads meanwhile, one step ahead.
    ArrayPrefault prefault;
    m_doc.m_pReadingArray->PrefaultUnfilled(prefault);
    m_doc.m_pSensorArray->PrefaultUnfilled(prefault);
    prefault.Start();
    m_reader.Rewind();
    m_doc.SetRecords(0);
    m_doc.SetReadingRecords(0);

    std::unique_ptr<IProgress> progress = MakeProgress();
    progress->SetTitle("Loading T-430 Ascii File...");
    progress->SetRange(0, 100);

    long lineNumber = 0;
    TakeStationDateOutsideBase(m_refusedDate);  // what an earlier file left
    while (m_reader.ReadLine(line, kStationLineChunk)) {
        ++lineNumber;
        // A cut piece of a longer line may hide a serial record's tag: it stops the first
        // pass as well.
        if (m_bStopAtSerialRecord &&
            (m_reader.LastLength() >= static_cast<std::size_t>(kStationLineChunk) ||
             MayBeStnSerialRecord(line, m_reader.LastLength()))) {
            m_bStoppedAtSerialRecord = true;
            // nothing left out: the open asks for the serial channel and reads the file again
            return 0;
        }
        if (lineNumber % kProgressEvery == 1) {
            progress->SetStatus("Reading line " + std::to_string(lineNumber));
            if (progress->CancelAsked()) {
                // The document keeps what was read before the cancel, the waiting reading too.
                SettleHeldReading(m_readingOrder.Finish(), firstRecordLine);
                return 0;
            }
            const std::int64_t percent = 100 * lineNumber / estimate;
            progress->SetPos(static_cast<int>(percent < 100 ? percent : 100));
        }
        // A record the document could not keep ends the import: what follows would be
        // read into a survey with a hole in it.
        // nothing left out: a record the document cannot keep fails the import, which says so
        if (!TakeLine(line, m_reader.LastLength(), lineNumber, firstRecordLine)) return 0;
    }
    // The last reading has no reading after it to judge it by: it is kept.
    if (!SettleHeldReading(m_readingOrder.Finish(), firstRecordLine)) return 0;
    progress->SetPos(100);
    return 1;
}

bool CImport430Ascii::TakeLine(char* line, std::size_t length, long lineNumber,
                               int firstRecordLine) {
    int tag = -1;
    const bool tagged = length == std::strlen(line) && ReadStationTag(line, &tag);
    // A reading waits for the next one: only with its neighbours on both sides can it be told
    // whether its time runs against them. The lines between them wait with it, so that every
    // record still comes in file order.
    if (tagged && tag == 0 && !SerialChannelSelected() && m_nQlxMode != 2) {
        StationReading reading;
        if (ParseReadingLine(line, m_doc.m_nBaseYear, reading)) {
            if (!SettleHeldReading(m_readingOrder.Next(reading.time), firstRecordLine))
                return false;
            // The lines that waited may have turned the readings into QL-X or serial data.
            if (SerialChannelSelected() || m_nQlxMode == 2)
                return ReadLineRecord(line, length, lineNumber, firstRecordLine);
            m_bHolding = true;
            m_heldReading = reading;
            m_nHeldLine = lineNumber;
            m_strHeldText.assign(line, length);
            return true;
        }
        // Refused below, where its fault is noted (and a date outside the years is told).
        TakeStationDateOutsideBase(m_refusedDate);
    }
    if (m_bHolding) {
        m_waiting.push_back({lineNumber, std::string(line, length)});
        return true;
    }
    return ReadLineRecord(line, length, lineNumber, firstRecordLine);
}

bool CImport430Ascii::SettleHeldReading(std::optional<bool> lone, int firstRecordLine) {
    if (!m_bHolding) return true;
    m_bHolding = false;
    if (lone.value_or(false)) {
        m_refused.Note(m_nHeldLine, m_strHeldText, kLoneRecordReason);
    } else {
        KeepReading(m_heldReading, m_nHeldLine, m_strHeldText);
        if (!m_doc.RecordContainersOk()) return false;
    }
    if (m_waiting.empty()) return true;
    std::vector<WaitingLine> waiting;
    waiting.swap(m_waiting);
    for (WaitingLine& w : waiting)
        if (!ReadLineRecord(w.text.data(), w.text.size(), w.lineNumber, firstRecordLine))
            return false;
    return true;
}

bool CImport430Ascii::ReadLineRecord(char* line, std::size_t length, long lineNumber,
                                     int firstRecordLine) {
    // A NUL would end the text the parsers see early: such a line is refused whole, told
    // as every reader tells a damaged byte. Other control bytes (an old end-of-file mark)
    // are left to the record checks below, as they always were.
    if (const std::string_view raw(line, length); raw.size() != std::strlen(line)) {
        m_refused.Note(lineNumber, raw, ControlByteFault(raw));
        return true;
    }
    int tag = -1;
    if (!ReadStationTag(line, &tag)) {
        if (StationTagOutOfRange(line))
            m_refused.Note(lineNumber, line, "its record number is too large");
        else if (!IsBlankLine(line) && !IsAurixLine(line, lineNumber, firstRecordLine))
            m_refused.Note(lineNumber, line, "it starts with no record number");
        return true;
    }
    if (tag == 99) {
        if (lineNumber > firstRecordLine) ++m_nSurveyHeaders;
        // not a record: a survey header, counted
        return true;
    }
    std::string fault;
    m_nLineNumber = lineNumber;
    const bool read = HandleLine(line, tag, fault);
    if (TakeStationDateOutsideBase(m_refusedDate)) {
        const int first = FullBaseYear(m_doc.m_nBaseYear);
        m_refused.Note(
            lineNumber, line,
            OutsideTimeBaseReason(m_refusedDate, first, first + kStationYearsFromBase - 1));
    } else if (!read) {
        m_refused.Note(lineNumber, line, std::move(fault));
    }
    return m_doc.RecordContainersOk();
}

bool CImport430Ascii::HandleLine(char* line, int tag, std::string& fault) {
    const char* record = StationRecordText(line);
    switch (tag) {
        case 0:
            if (SerialChannelSelected() || m_nQlxMode == 2) return true;
            return HandleReading(line, fault);
        case 3:
        case 6:
            return HandleMark(record, fault);
        case 9:
        case 12:
            if (!ParsePauseLine(line, m_doc.m_nBaseYear, &m_dPauseTime, &fault)) return false;
            m_byPauseTag = static_cast<uint8_t>(tag);
            AddPause();
            return true;
        case 21: {
            std::string notNumber;
            if (!HandleSerialText(record, fault, notNumber)) return false;
            if (!notNumber.empty()) m_flagged.Note(m_nLineNumber, line, std::move(notNumber));
            return true;
        }
        case 30: {
            StationTextRecord text;
            if (!ParseTextRecord(record, m_doc.m_nBaseYear, text, &fault)) return false;
            m_dReadingTime = text.time;
            std::string notNumber;
            if (!AddQlxReading(record, fault, notNumber)) return false;
            if (!notNumber.empty()) m_flagged.Note(m_nLineNumber, line, std::move(notNumber));
            return true;
        }
        case 33:
            return HandleNote(record, fault);
        default:
            return true;
    }
}

bool CImport430Ascii::HandleReading(char* line, std::string& fault) {
    StationReading reading;
    if (!ParseReadingLine(line, m_doc.m_nBaseYear, reading, &fault)) return false;
    KeepReading(reading, m_nLineNumber, line);
    return true;
}

void CImport430Ascii::KeepReading(const StationReading& reading, long lineNumber,
                                  std::string_view text) {
    // A value that is not a number is flagged, and so is the difference made with it (the
    // records flag the difference whenever either value is flagged).
    if (reading.notNumber[0] || reading.notNumber[1])
        m_flagged.Note(lineNumber, text, reading.notNumberReason);
    for (int k = 0; k < 2; ++k) {
        m_anValueFlags[k] = reading.quoted[k] || reading.notNumber[k] ? 1 : 0;
        m_adValues[k] = reading.value[k] * 1000.0;
    }
    m_dReadingTime = reading.time;
    // A reading the document could not store ends the import (Load checks the containers).
    if (!AddReading()) return;
    if (m_open.auxiliary && m_open.asSurvey) return;
    const int last = m_doc.m_pReadingArray->GetLastIndex();
    for (int k = 0; k < 2; ++k)
        if (reading.twoQuotes[k]) m_doc.m_pReadingArray->FlagValue(last, k);
}

bool CImport430Ascii::HandleMark(const char* record, std::string& fault) {
    if (m_bIgnoreMarks) return true;
    StationMarkRecord mark;
    if (!ParseMarkRecord(record, m_doc.m_nBaseYear, mark, &fault)) return false;
    m_nLine = static_cast<int>(mark.line) + m_nSurveyHeaders;
    m_nMark = static_cast<int>(mark.mark);
    m_byPositionFlags = static_cast<uint8_t>(mark.flag);
    if (m_open.gpsTrack) return true;
    const double scale = m_open.geographic ? 10000000.0 : 100.0;
    m_dX = mark.x * scale;
    m_dY = mark.y * scale;
    m_dPositionTime = mark.time;
    AddPosition();
    return true;
}

bool CImport430Ascii::HandleSerialText(const char* record, std::string& fault,
                                       std::string& notNumber) {
    // The place it was logged at, before the text itself adds a reading or a position.
    const int readingIndex = LastReadingIndex();
    const int positionIndex = LastPositionIndex();
    if (SerialChannelSelected() && !AddSerialChannelReading(record, fault, notNumber)) return false;
    // A QL-X text became a reading, and the reading is saved as such.
    if (m_doc.m_bQlxDecode && AddSerialQlxReading(record, notNumber)) return true;
    KeepSerialText(record, readingIndex, positionIndex);
    if (!m_open.gpsTrack) {
        if (m_doc.m_bHasGps) return true;
        if (AppPositioningSettings().m_bUseRegexForGps) {
            if (GpsPatterns().isGpsLine && GpsPatterns().isGpsLine(record)) m_doc.m_bHasGps = 1;
        } else if (std::strstr(record, "$GP") || std::strstr(record, "$PT")) {
            m_doc.m_bHasGps = 1;
        }
        return true;
    }
    StationTextRecord text;
    const int at = StationTimeOffset(record);
    if (at < 0) return true;
    const bool valid = ParseTextRecord(record, m_doc.m_nBaseYear, text);
    if (text.timeDateTooLong) std::fprintf(stderr, "%s\n", record);
    if (!valid) return true;
    std::snprintf(m_szText, sizeof m_szText, "%s", text.text.c_str());
    m_dTextTime = text.time;
    // A damaged GPS sentence gives no position and is refused, never passed over as one
    // without a fix.
    fault = AddGpsText();
    return fault.empty();
}

bool CImport430Ascii::HandleNote(const char* record, std::string& fault) {
    if (IsTrsvNote(record)) {
        if (SerialChannelSelected()) return true;
        double geometry[4];
        const int trsv = ParseTrsvNote(record, m_doc.m_nBaseYear, geometry, &m_dTextTime, &fault);
        if (trsv == 1) {
            AddGeometryNote(geometry);
            return true;
        }
        // Six fields without a time and date behind them: a note whose text starts with
        // TRSV, read (and saved) as such when its own time stands at its end.
        if (trsv == 0) fault.clear();
    }
    StationTextRecord text;
    if (!ParseTextRecord(record, m_doc.m_nBaseYear, text, &fault)) return false;
    m_dTextTime = text.time;
    AddFieldNote(text.text);
    return true;
}

int T430SurveyValueOf(const OpenOptions& options) {
    const T430OpenOptions* found = FormatOptions<T430OpenOptions>(options);
    return found ? found->surveyValue : 0;
}

namespace {

using ImportFunction = int (*)(SurveyDoc&, const std::string&, DocumentLoad&);

// The load reads with the station import itself (not a reader lent in its place).
bool ReadsWithStationImport(const ImporterFn& read) {
    const ImportFunction* target = read.target<ImportFunction>();
    return target && *target == &ImportT430Ascii;
}

// A channel brought with the open is taken before the load as always. Otherwise a document
// that holds nothing yet is read first as if the file had no serial record (so a file without
// one is read once and asks nothing); the first serial record sends the load back to the
// choice. A document that holds records already, or a reader lent in the import's place,
// keeps the choice before the read.
bool ChoiceAfterFirstPass(const SurveyDoc& doc, const OpenOptions& options,
                          const ImporterFn& read) {
    return options.serial.channel < 0 && ReadsWithStationImport(read) && doc.m_pReadingArray &&
           doc.m_pReadingArray->GetLastIndex() < 0 && doc.m_pSensorArray &&
           doc.m_pSensorArray->GetLastIndex() < 0 && doc.m_pPositionArray &&
           doc.m_pPositionArray->GetLastIndex() < 0 && doc.m_pPauseArray &&
           doc.m_pPauseArray->GetLastIndex() < 0 && doc.m_pLineNoteArray &&
           doc.m_pLineNoteArray->GetLastIndex() < 0 && doc.m_pFieldNoteArray &&
           doc.m_pFieldNoteArray->GetLastIndex() < 0 && doc.m_aSerialTexts.empty();
}

class DocBeforeFirstPass {
public:
    explicit DocBeforeFirstPass(const SurveyDoc& doc)
        : m_qlxDecode(doc.m_bQlxDecode),
          m_qlxChannels(doc.m_nQlxChannels),
          m_qlxValues(doc.m_nQlxValues),
          m_positionTimesFromReadings(doc.m_bPositionTimesFromReadings),
          m_aurixMethod(doc.m_nAurixMethod),
          m_aurixMethodSet(doc.m_bAurixMethodSet),
          m_hasGps(doc.m_bHasGps) {}

    void Restore(SurveyDoc& doc) const {
        doc.m_pReadingArray = std::make_unique<TReadingArray>();
        doc.m_pSensorArray = std::make_unique<TSensorArray>();
        doc.m_pPositionArray = std::make_unique<TPositionArray>();
        doc.m_pPauseArray = std::make_unique<TPauseArray>();
        doc.m_pLineNoteArray = std::make_unique<TFieldNoteArray>();
        doc.m_pFieldNoteArray = std::make_unique<TFieldNoteArray>();
        doc.m_aSerialTexts.clear();
        doc.m_bQlxDecode = m_qlxDecode;
        doc.m_nQlxChannels = m_qlxChannels;
        doc.m_nQlxValues = m_qlxValues;
        doc.m_bPositionTimesFromReadings = m_positionTimesFromReadings;
        doc.m_nAurixMethod = m_aurixMethod;
        doc.m_bAurixMethodSet = m_aurixMethodSet;
        doc.m_bHasGps = m_hasGps;
    }

private:
    decltype(SurveyDoc::m_bQlxDecode) m_qlxDecode;
    decltype(SurveyDoc::m_nQlxChannels) m_qlxChannels;
    decltype(SurveyDoc::m_nQlxValues) m_qlxValues;
    decltype(SurveyDoc::m_bPositionTimesFromReadings) m_positionTimesFromReadings;
    decltype(SurveyDoc::m_nAurixMethod) m_aurixMethod;
    decltype(SurveyDoc::m_bAurixMethodSet) m_aurixMethodSet;
    decltype(SurveyDoc::m_bHasGps) m_hasGps;
};

}  // namespace

int ImportT430Ascii(SurveyDoc& doc, const std::string& path, DocumentLoad& load) {
    if (!doc.m_pOpenFile) return 0;
    CImport430Ascii importer(doc, load.options, T430SurveyValueOf(load.options), load.refused,
                             load.flagged, path);
    return importer.Load();
}

namespace {

int ReadT430Ascii(SurveyDoc& doc, const std::string& path, DocumentLoad& load,
                  const ImporterFn& read) {
    if (load.options.qlxDecode) doc.m_bQlxDecode = 1;
    return read(doc, path, load);
}

// The first pass: the import as if the file held no serial record, stopped at the first one.
int ReadUntilSerialRecord(SurveyDoc& doc, const std::string& path, DocumentLoad& load,
                          bool* stopped) {
    if (load.options.qlxDecode) doc.m_bQlxDecode = 1;
    *stopped = false;
    if (!doc.m_pOpenFile) return 0;
    // A pass's own tallies: a stopped pass is read again whole, and only the whole reading's
    // lines are the load's to tell.
    RefusedLines refused, flagged;
    CImport430Ascii importer(doc, load.options, T430SurveyValueOf(load.options), refused, flagged,
                             path);
    importer.StopAtSerialRecord();
    const int result = importer.Load();
    *stopped = importer.StoppedAtSerialRecord();
    if (!*stopped) {
        load.refused.Add(refused);
        load.flagged.Add(flagged);
    }
    return result;
}

int LoadT430Ascii(SurveyDoc& doc, const std::string& path, DocumentLoad& load,
                  const ImporterFn& read) {
    int result = 0;
    if (ChoiceAfterFirstPass(doc, load.options, read)) {
        const DocBeforeFirstPass before(doc);
        bool stopped = false;
        result = ReadUntilSerialRecord(doc, path, load, &stopped);
        if (stopped) {
            before.Restore(doc);
            ChooseSerialChannel(doc, path, SerialRecording::StationFile, load.options);
            std::rewind(doc.m_pOpenFile);
            result = ReadT430Ascii(doc, path, load, read);
        }
    } else {
        result = ReadT430Ascii(doc, path, load, read);
    }
    CloseSerialTextFile(doc);
    ApplyAuxiliaryLoadRule(doc, load.options);
    return result;
}

}  // namespace

void RegisterT430AsciiImporter() {
    RegisterImporter({
        .key = "t430-ascii",
        .read = ImportT430Ascii,
        .load = LoadT430Ascii,
        .beforeLoad =
            [](SurveyDoc& doc, const std::string& path, DocumentLoad& load) {
                const DocumentImporter* self = FindImporter("t430-ascii");
                if (!self || !ChoiceAfterFirstPass(doc, load.options, self->read))
                    ChooseSerialChannel(doc, path, SerialRecording::StationFile, load.options);
            },
        // A station file with its own survey header is a survey as the program saves it.
        .opensAsSaved = [](const OpenOptions& options) { return T430SurveyValueOf(options) < 0; },
        .wantsMeanPosition = [](const SurveyDoc&,
                                const OpenOptions& options) { return options.geographic; },
    });
}

}  // namespace tarvex
