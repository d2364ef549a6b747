/*
 * Turns a logger's text lines into readings of a survey document. Load walks the file, Accepts
 * picks the instrument's lines by prefix, and ParseLine splits each into numbers and a stamp,
 * which DateTimeTextsToTimeCode converts. ParseLine leaves its reasons in two member strings,
 * which Load must note before the next line clears them. Finish runs once at the end, also after a
 * cancel, to order the readings and name the channels. The chosen channels and names have to be
 * set before Load, as both ParseLine and Finish depend on them.
 */
#include "import/prefixed/prefixed_data_reader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "import/reverse_readings.h"
#include "import/stamp_walk_back.h"
#include "import/surfer/surfer_line.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"
#include "model/document/importer_registry.h"
#include "model/document/survey_doc.h"
#include "model/numeric/trunc_to_int.h"
#include "platform/civil_calendar.h"
#include "platform/import_progress.h"
#include "platform/message_box.h"
#include "platform/progress.h"
#include "platform/refused_lines.h"
#include "platform/scan_numbers.h"
#include "platform/utf8_mark.h"
#include "settings/import_settings.h"

namespace tarvex {
namespace {

constexpr int kMaxNumbers = 1024;
constexpr std::size_t kLineLimit = 2046;
constexpr int kStatusEvery = 200;  // lines between status updates
constexpr int kLabelLength = 10;

}  // namespace

int DateTimeTextsToTimeCode(std::string_view date, std::string_view time, double& timeCode,
                            std::string* fault) {
    // Cleared before any check, so every refusal leaves the caller a time code of 0.
    timeCode = 0.0;
    const auto refuse = [fault](int result, std::string why) {
        if (fault) *fault = std::move(why);
        return result;
    };
    int first = 0, second = 0, hour = 0, minute = 0;
    double yearValue = 0.0, seconds = 0.0;
    // A date or time cut short of its third number is no stamp: never a year 2000 or second 0.
    if (ParseDateTimeNumbers(date, first, second, yearValue) < 3 ||
        ParseDateTimeNumbers(time, hour, minute, seconds) < 3 || !std::isfinite(yearValue) ||
        !std::isfinite(seconds) || std::fabs(yearValue) > 1e6)
        return refuse(0, "its date or time cannot be read");
    int month = first, day = second;
    // 25/12/05 becomes month 12, day 25, while 5/4/05 stays month 5, day 4: a day first date shows
    // itself only when its day is above 12.
    if (first >= 13) std::swap(month, day);
    // From here the year is brought to a count from 1900: both 05 and 2005 end as 105.
    int year = TruncToInt(yearValue);
    // Four-digit years are full years; the day count works on years since 1900. Two digits
    // are read as the program's date texts write them.
    if (year <= 99)
        year = static_cast<int>(FullYear(year, year_pivot::kProgramTexts)) - 1900;
    else if (year >= 1900)
        year -= 1900;
    // 02/29 of a common year or 04/31 is no day: refused, never counted into the next month.
    std::string why = CivilDateFault(1900 + year, month, day);
    if (why.empty()) why = ClockTimeFault(hour, minute, seconds);
    const int whole = TruncToInt(seconds);
    // Rounds to the nearest millisecond: 31.50 gives 500, but 31.9996 gives 1000, which no longer
    // fits in second 31 and is refused below instead of being carried over.
    const int milliseconds = TruncToInt((seconds - whole) * 1000.0 + 0.5);
    if (why.empty() && milliseconds > 999) why = "its seconds round up to the next second";
    if (!why.empty()) return refuse(0, std::move(why));
    // Other years than the codes hold are refused, never moved into them.
    if (year < 70 || OutsideTimeBase(year))
        return refuse(kDateOutsideTimeBase, OutsideTimeBaseReason(date));
    // For 12/25/05 10:22:31.50 this is 4376 days; with 37351.5 seconds of that day the code
    // becomes 3781237515 tenths of a second.
    const long days =
        DaysFromCivil(1900 + year, month, day) - DaysFromCivil(kTimeBaseFirstYear, 1, 1);
    timeCode =
        (days * 86400.0 + hour * 3600.0 + minute * 60.0 + whole + milliseconds / 1000.0) * 10.0;
    return 1;
}

CPrefixedDataReader::CPrefixedDataReader(SurveyDoc* doc, std::string path, std::string prefix,
                                         int policy)
    : m_pDoc(doc), m_strPath(std::move(path)), m_strPrefix(std::move(prefix)), m_nPolicy(policy) {}

// An empty prefix starts every line, so policy 0 then accepts all lines and policy 1 none.
bool CPrefixedDataReader::Accepts(std::string_view line) const {
    const bool starts = line.substr(0, m_strPrefix.size()) == m_strPrefix;
    return m_nPolicy == kPrefixAccepted ? starts : !starts;
}

std::string CPrefixedDataReader::DataLabel(std::string_view prefix) {
    std::string label;
    for (char c : prefix)
        if (std::isalnum(static_cast<unsigned char>(c)) && label.size() < kLabelLength) label += c;
    return label.empty() ? "SerialData" : label;
}

bool CPrefixedDataReader::ParseLine(std::string_view line) {
    m_strFault.clear();
    m_strFlagged.clear();
    const std::size_t date = WalkBackToStampField(line, '/');
    const std::size_t time = WalkBackToStampField(line, ':');
    if (date == std::string_view::npos || time == std::string_view::npos) {
        m_strFault = "it holds no date and time";
        return false;
    }
    // The date ends at the blank before the time; the numbers end at the blank before the date.
    const std::string_view dateText =
        line.substr(date, time > date ? time - date - 1 : std::string_view::npos);
    const std::string_view timeText = line.substr(time);
    double timeCode = 0.0;
    if (DateTimeTextsToTimeCode(dateText, timeText, timeCode, &m_strFault) != 1) return false;
    // In "$MAG 51234.5 12.3 12/25/05 10:22:31.50" the date starts at 18 and the time at 27, so the
    // date text is 8 characters long and the numbers part is the first 17. Cutting the stamp off
    // keeps its digits from being read as channels.
    const std::string numbersPart(line.substr(0, date > 0 ? date - 1 : 0));

    const TextNumbers numbers = ScanTextNumbers(numbersPart, kMaxNumbers);
    // With no channels chosen, the first line that has both a valid stamp and numbers fixes the
    // count for the whole file. Later lines lose any numbers beyond it and have the channels they
    // lack flagged.
    if (m_aIndices.empty() && m_nChannels == 0)
        m_nChannels = static_cast<int>(numbers.values.size());
    const std::size_t count = m_aIndices.empty()
                                  ? static_cast<std::size_t>(m_nChannels)
                                  : std::min<std::size_t>(m_aIndices.size(), kMaxChannels);
    // Also clears the values of the line before; a flagged channel keeps this 0.
    m_values.assign(count, 0.0);
    // A channel the line has no number for, or whose number is not one, is flagged.
    std::vector<int> flagged;
    std::string why;
    for (std::size_t k = 0; k < count; ++k) {
        // A chosen channel names the number it takes, counted from 0: with indices 2 and 0, the
        // first channel gets the line's third number.
        const std::size_t index = m_aIndices.empty() ? k : m_aIndices[k];
        if (const std::optional<double> value = numbers.At(index)) {
            m_values[k] = *value * 1000.0;
            continue;
        }
        flagged.push_back(static_cast<int>(k));
        // Only the first flagged channel's reason is kept, as the line is noted once however many
        // channels are flagged.
        if (why.empty())
            why = numbers.Fault(index,
                                k < m_aNames.size() ? m_aNames[k] : "CH" + std::to_string(k + 1));
    }
    TReading reading(m_pDoc->m_pSensorArray.get(), 0, static_cast<int>(m_values.size()),
                     m_values.data(), timeCode, -1);
    for (int k : flagged) reading.FlagValue(k);
    m_pDoc->m_pReadingArray->Add(reading);
    m_strFlagged = why;
    return true;
}

// Must run once per load: a second call would turn the readings round again. It reverses without
// looking at the times, so it counts on the logger having written its lines oldest first.
void CPrefixedDataReader::Finish() {
    SurveyDoc& doc = *m_pDoc;
    ReverseReadings(*doc.m_pReadingArray);
    const bool named = !m_aNames.empty();
    int count = named ? static_cast<int>(m_aNames.size())
                      : (m_aIndices.empty() ? m_nChannels : static_cast<int>(m_aIndices.size()));
    count = std::clamp(count, 0, kMaxChannels);
    // The channels, then their diurnally corrected copies.
    for (int i = 0; i < count; ++i) {
        const std::string name = named ? m_aNames[i] : "CH" + std::to_string(i + 1);
        // Two unnamed channels give CH1 and CH2 in places 0 and 1, then DUL_CH1 and DUL_CH2 in
        // places 2 and 3.
        doc.SetChannelNameAndLabel(i, name);
        doc.SetChannelNameAndLabel(count + i,
                                   named ? "DUL_" + name : "DUL_CH" + std::to_string(i + 1));
    }
    const std::size_t flags = std::min(2 * count, kMaxChannels);
    // Only ever grows the table; flags beyond the ones filled here keep their values.
    if (doc.m_aChannelExport.size() < flags) doc.m_aChannelExport.resize(flags, 0);
    std::fill_n(doc.m_aChannelExport.begin(), flags, 1);
    doc.m_nChannelCount = count;
    doc.m_bNoSavePrompt = 1;
    doc.m_bDiurnalChannels = 1;
    doc.m_nFileKind = 9;
    doc.m_bGeographic = 0;
    const std::string label = DataLabel(m_strPrefix);
    // The entry after the channels of both tables: the source names.
    std::snprintf(doc.m_szSourceName, kChannelNameSize, "%s", label.c_str());
    std::snprintf(doc.m_szSourceName2, kChannelNameSize, "%s", label.c_str());
}

int CPrefixedDataReader::Load(IProgress& progress, RefusedLines& refused, RefusedLines& flagged) {
    std::error_code error;
    // The size serves the progress bar alone, yet failing to get it ends the load before any
    // message is shown.
    const std::uintmax_t size = std::filesystem::file_size(m_strPath, error);
    if (error) return 0;
    std::ifstream in(m_strPath, std::ios::binary);
    if (!in) {
        ShowMessage("Can not open Prefixed Serial File", MsgIcon::Stop);
        return 0;
    }
    SkipUtf8Mark(in);
    progress.SetTitle("Loading prefixed data file");
    progress.SetRange(0, 100);
    std::string line;
    std::uintmax_t bytesRead = 0;
    m_lineNumber = 0;
    while (std::getline(in, line)) {
        // Counted before the line is cut, with 1 for the line end getline removed, so progress
        // follows the real file. A last line without an end overshoots by one byte, hence the cap
        // at 100.
        bytesRead += line.size() + 1;
        if (line.size() > kLineLimit) line.resize(kLineLimit);
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        if (m_lineNumber++ % kStatusEvery == 0) {
            progress.SetStatus("Reading line " + std::to_string(m_lineNumber));
            progress.SetPos(
                size > 0 ? static_cast<int>(std::min<std::uintmax_t>(bytesRead * 100 / size, 100))
                         : 0);
            if (progress.CancelAsked()) {
                // What was read is opened all the same: it is made a whole document.
                Finish();
                // The line just read is dropped; the earlier ones stay in the document.
                return 0;
            }
        }
        // not a record: a blank line or one of another prefix (a line read is kept)
        if (line.empty() || !Accepts(line)) continue;
        if (ParseLine(line)) {
            if (!m_strFlagged.empty()) flagged.Note(m_lineNumber, line, m_strFlagged);
            continue;
        }
        refused.Note(m_lineNumber, line, m_strFault);
    }
    Finish();
    return 1;
}

namespace {

int ImportPrefixedDocument(SurveyDoc& doc, const std::string& path, DocumentLoad& load) {
    const ImportSettings& s = AppImportSettings();
    const PrefixedLineChoice remembered{s.m_strPrefixString, s.m_nPrefixPolicy};
    const auto* chosen = FormatOptions<PrefixedLineChoice>(load.options);
    // The open's own choice wins over the remembered settings, even when its prefix is empty.
    const PrefixedLineChoice& choice = chosen ? *chosen : remembered;
    CPrefixedDataReader reader(&doc, path, choice.prefix, choice.policy);
    reader.m_aIndices = load.options.serial.channels;
    reader.m_aNames = load.options.serial.names;
    std::unique_ptr<IProgress> progress = MakeImportProgress();
    return reader.Load(*progress, load.refused, load.flagged);
}

int LoadPrefixedData(SurveyDoc& doc, const std::string& path, DocumentLoad& load,
                     const ImporterFn& read) {
    doc.CloseOpenFile();    // the reader opens the file its own way
    // The reader's result is not passed on: 1 is returned even if it gave 0 after a cancel.
    read(doc, path, load);  // the document opens with whatever it read
    return 1;
}

}  // namespace

void RegisterPrefixedDataImporter() {
    RegisterImporter({
        .key = "prefixed-serial",
        .read = ImportPrefixedDocument,
        .load = LoadPrefixedData,
    });
}

}  // namespace tarvex
