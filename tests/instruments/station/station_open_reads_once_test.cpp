// Opening a station file reads it once: a file without serial records asks no channel and is
// read by the import alone; a file with one asks for the channel once, and opens exactly as it
// did when the channel was chosen before the file was read.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "instruments/station/import_430_ascii.h"
#include "instruments/station/station_line_writer.h"
#include "model/containers/field_note_array.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"
#include "model/document/importer_registry.h"
#include "model/load/document_load.h"
#include "support/importer_fixture.h"
#include "support/station/sample_station.h"

namespace tarvex::test {
namespace {

// The bytes this process has read from files so far (the kernel's own count): what the open
// reads is told without timing it.
std::int64_t BytesReadByProcess() {
    std::ifstream io("/proc/self/io");
    std::string key;
    std::int64_t value = -1;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return -1;
}

class SerialAnswers : public NullDocUi {
public:
    bool SerialChannelDialog(SerialChannelRequest& request) override {
        ++asked;
        request.chosenEntry = entry;
        request.selection = selection;
        shown = request;
        return true;
    }
    int entry = 0;
    int selection = 0;
    int asked = 0;
    SerialChannelRequest shown;
};

// A survey of `readings` readings with a mark every 100; `serial` lines go in after the
// reading numbered `serialAfter`.
std::string Survey(int readings, int serialAfter, const std::string& serial) {
    std::string text;
    AppendSurveyHeaderLine(text, 1, 0);
    for (int i = 0; i < readings; ++i) {
        AppendWalkingSurveyReading(text, i);
        if (i == serialAfter) text += serial;
    }
    return text;
}

class StationOpenReadsOnce : public ImporterFixture, public ::testing::Test {
protected:
    StationOpenReadsOnce() : ImporterFixture("t430-ascii", RegisterT430AsciiImporter) {}

    std::unique_ptr<SurveyDoc> Open(const std::string& path, SerialAnswers& answers) {
        OpenOptions options = StationLoad(kT430HeaderMapped);
        options.importer = "t430-ascii";
        DocumentLoad load(options);
        auto doc = std::make_unique<SurveyDoc>();
        doc->SetUi(&answers);
        if (!doc->OpenDocument(path, load)) return nullptr;
        return doc;
    }
};

TEST_F(StationOpenReadsOnce, AFileWithoutSerialRecordsIsReadOnceAndAsksNothing) {
    // Larger than the import's read block, so that a second read of any part shows.
    const std::string text = Survey(60000, -1, "");
    ASSERT_GT(text.size(), 2u << 20);
    const auto path = tmp.Write("plain.stn", text);
    SerialAnswers answers;
    const std::int64_t before = BytesReadByProcess();
    if (before < 0) GTEST_SKIP() << "the kernel tells no read count here";
    auto doc = Open(path.string(), answers);
    const std::int64_t read = BytesReadByProcess() - before;
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->m_pReadingArray->GetLastIndex() + 1, 60000);
    EXPECT_EQ(answers.asked, 0);
    // Once, and a little besides (the reads of the read count itself).
    EXPECT_GE(read, static_cast<std::int64_t>(text.size()));
    EXPECT_LT(read, static_cast<std::int64_t>(text.size()) + (64 << 10));
}

// What the two ways of opening must agree on.
struct Opened {
    int readings, sensors, positions, notes, serialChannel, serialValues, channels, qlx;
    std::vector<std::string> names, entries;
    std::vector<int> counts;
    int asked;
    bool operator==(const Opened&) const = default;
};

Opened Describe(const SurveyDoc& doc, const SerialAnswers& answers) {
    Opened o{doc.m_pReadingArray->GetLastIndex() + 1,
             doc.m_pSensorArray->GetLastIndex() + 1,
             doc.m_pPositionArray->GetLastIndex() + 1,
             doc.m_pFieldNoteArray->GetLastIndex() + 1,
             doc.m_nSerialChannel,
             doc.m_nSerialValues,
             doc.m_nChannelCount,
             doc.m_bQlxDecode,
             {},
             answers.shown.entries,
             answers.shown.channelCounts,
             answers.asked};
    for (int i = 0; i < doc.m_nChannelCount; ++i) o.names.emplace_back(doc.m_aChannelNames[i]);
    return o;
}

struct SerialCase {
    const char* name;
    int entry, selection;
};

TEST_F(StationOpenReadsOnce, ASerialRecordAsksOnceAndOpensAsWhenAskedBeforeTheRead) {
    // Serial records on channels 0 and 1 well after the first read block and its readings and
    // marks, a GPS sentence among them.
    const std::string serial =
        "21 $GPGGA,1,2,3 10:00:01.00 06/15/03 1234 0\r\n"
        "21 1.5 2.5 3.5 10:00:02.00 06/15/03 1234 0\r\n"
        "21 7 8 9 10 11 10:00:03.00 06/15/03 1234 1\r\n"
        "33 a note 10:00:04.00 06/15/03\r\n";
    const auto path = tmp.Write("serial.stn", Survey(30000, 25000, serial));
    const SerialCase cases[] = {
        {"binary data", 0, 0}, {"COM1", 1, 1}, {"COM2", 2, 2}, {"QLX receiver", 3, 3}};
    for (const SerialCase& c : cases) {
        SCOPED_TRACE(c.name);
        SerialAnswers once;
        once.entry = c.entry;
        once.selection = c.selection;
        auto read = Open(path.string(), once);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(once.asked, 1);

        // A reader lent in the import's place keeps the choice before the read: the way every
        // station file opened before.
        const ImporterFn own = ReplaceImporterRead(
            "t430-ascii", [](SurveyDoc& doc, const std::string& file, DocumentLoad& load) {
                return ImportT430Ascii(doc, file, load);
            });
        SerialAnswers first;
        first.entry = c.entry;
        first.selection = c.selection;
        auto asked = Open(path.string(), first);
        ReplaceImporterRead("t430-ascii", own);
        ASSERT_NE(asked, nullptr);
        EXPECT_TRUE(Describe(*read, once) == Describe(*asked, first));
        EXPECT_EQ(Describe(*read, once).entries,
                  (std::vector<std::string>{"BINARY DATA", "DATA ON COM1", "DATA ON COM2",
                                            "QLX RESIVANE"}));
    }
}

}  // namespace
}  // namespace tarvex::test
