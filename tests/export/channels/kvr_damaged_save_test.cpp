// A KVR database with damaged records, opened and saved over itself as the KVR document's Save
// does (the "Export KVR File" choice onto its own file): each damaged record is refused and
// told when the database opens, the Save writes every record that opened exactly once and
// tells which records the file no longer holds. Every other export of it tells the records
// it leaves out as well.
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "export/channels/channel_export.h"
#include "export/channels/channel_text.h"
#include "kvr/export_kvr_model.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/document/survey_doc.h"
#include "model/grid/grid.h"
#include "platform/progress.h"
#include "support/importer_fixture.h"
#include "support/kvr_file_builder.h"
#include "support/temp_dir.h"

namespace tarvex::test {
namespace {

using kvr::DataRecord;

constexpr int kPerLine = 200;
constexpr int kLines = 2;

std::string ValidDatabase() { return SurveyDatabase(kLines, kPerLine); }

std::size_t DataRecordOffset(int n) { return SurveyDataRecordOffset(n, kPerLine); }

void DamageFields(std::string& bytes, int n, const std::function<void(DataRecord&)>& damage) {
    DamageDataRecord(bytes, DataRecordOffset(n), damage);
}

struct Variant {
    const char* name;
    std::function<void(std::string&)> damage;
    int refused;         // records the open leaves out
    int firstRefused;    // the first of them, counted from 1
    const char* reason;  // what the open says of it
};

const float kNan = std::numeric_limits<float>::quiet_NaN();

const Variant kVariants[] = {
    {"NaN time",
     [](std::string& b) { DamageFields(b, 101, [](DataRecord& r) { r[kvr::kTime] = kNan; }); }, 1,
     101, "its Time field is not a number"},
    {"64 bytes of 0xFF",
     [](std::string& b) { std::memset(b.data() + DataRecordOffset(101), 0xFF, kvr::kRecordSize); },
     1, 101, "field is not a number"},
    {"seconds 75, between 10:01:39 and 10:01:41",
     [](std::string& b) { DamageFields(b, 101, [](DataRecord& r) { r[kvr::kTime] = 100175.0f; }); },
     1, 101, "its seconds 75 are outside 0-59"},
    {"minutes 75",
     [](std::string& b) { DamageFields(b, 101, [](DataRecord& r) { r[kvr::kTime] = 107540.0f; }); },
     1, 101, "its minutes 75 are outside 0-59"},
    {"hour 24",
     [](std::string& b) { DamageFields(b, 300, [](DataRecord& r) { r[kvr::kTime] = 240000.0f; }); },
     1, 300, "its hour 24 is outside 0-23"},
    {"infinite X",
     [](std::string& b) {
         DamageFields(b, 250, [](DataRecord& r) {
             r[kvr::kXLocation] = std::numeric_limits<float>::infinity();
         });
     },
     1, 250, "field is infinite"},
    // A clock field counted on as a plain number (100059, 100060 … 100099, 100100): every
    // record whose seconds read 60-99 is damaged, and the sound ones after each run of them
    // keep their own times.
    {"clock counted on as a number",
     [](std::string& b) {
         for (int n = 1; n <= kLines * kPerLine; ++n)
             DamageFields(b, n, [n](DataRecord& r) { r[kvr::kTime] = 100000.0f + (n - 1); });
     },
     kLines* kPerLine * 40 / 100, 61, "its seconds 60 are outside 0-59"},
    // Bytes cut out of a line: the records after the hole lie off their places until the
    // next line's header, and none of those bytes is read as a record.
    {"37 bytes cut out of line 1", [](std::string& b) { b.erase(DataRecordOffset(100), 37); }, 1,
     100, "\"line 1, after fiducial 99, time 100138\": the line has lost 37 bytes there"},
    {"1 byte cut out of line 1", [](std::string& b) { b.erase(DataRecordOffset(100) + 10, 1); }, 1,
     100, "the line has lost 1 bytes there"},
    {"one record cut out of line 1", [](std::string& b) { b.erase(DataRecordOffset(100), 64); }, 1,
     200, "the line has lost 64 bytes there"},
    {"37 bytes cut out of the last line",
     [](std::string& b) { b.erase(DataRecordOffset(300) + 5, 37); }, 1, 300,
     "\"line 2, after fiducial 299, time 100458\": the line has lost 37 bytes there"},
    // A lone time out of order, back or ahead, is no new day for the records after it.
    {"a time an hour back between two a second apart",
     [](std::string& b) {
         DamageFields(b, 101, [](DataRecord& r) { r[kvr::kTime] = HhmmssAfterTen(100) - 10000; });
     },
     1, 101, "its time runs against the records on both sides of it"},
    {"a time an hour ahead between two a second apart",
     [](std::string& b) {
         DamageFields(b, 350, [](DataRecord& r) { r[kvr::kTime] = HhmmssAfterTen(349) + 10000; });
     },
     1, 350, "its time runs against the records on both sides of it"},
};

// Opens a database as the window does, named after its file, and saves it as the KVR
// document's Save does: the export's choice onto the database's own file.
class KvrSaveDriver : protected KvrImporterFixture {
protected:
    std::unique_ptr<SurveyDoc> OpenNamed(const std::filesystem::path& path) {
        auto doc = LoadKvr(path);
        if (doc) doc->SetPathName(path.string());
        return doc;
    }
    int SaveOverItself(SurveyDoc& doc) {
        messages.Answer(MsgAnswer::Yes);  // replace the existing file
        ExportKvrModel model(doc);
        EXPECT_TRUE(model.Build()) << messages.last();
        const std::string path = doc.GetPathName();
        EXPECT_TRUE(model.ExportNow(path, true, std::vector<bool>(model.lines().size(), true)));
        SilentProgress progress;
        return ExportChannelFiles(doc, kFormatKvr, 0, path, progress);
    }
    // Times the two records before fiducial 101 after the 40 that follow them: the times of
    // the survey run back.
    static void TimeTwoRecordsLate(SurveyDoc& doc) {
        // Newest first: fiducial 100 is reading 300 from the front, fiducial 99 the one after.
        const int fiducial100 = kLines * kPerLine - 100;
        ASSERT_EQ(100.0 * 1000, doc.m_pReadingArray->GetValue(fiducial100, kvr::kFiducial));
        const double fiducial140 = doc.m_pReadingArray->GetTime(fiducial100 - 40);
        for (const auto& [reading, when] : {std::pair{fiducial100 + 1, fiducial140 + 3},
                                            std::pair{fiducial100, fiducial140 + 5}}) {
            doc.m_pReadingArray->SetTime(reading, when);
            doc.m_pPositionArray->SetTime(reading, when);
        }
    }
    static std::multiset<double> Fiducials(const SurveyDoc& doc) {
        std::multiset<double> fiducials;
        for (int r = 0; r <= doc.m_pReadingArray->GetLastIndex(); ++r)
            fiducials.insert(doc.m_pReadingArray->GetValue(r, kvr::kFiducial));
        return fiducials;
    }
};

class KvrDamagedSave : public ::testing::TestWithParam<Variant>, protected KvrSaveDriver {};

TEST_P(KvrDamagedSave, DamagedRecordsAreToldAtOpenAndTheSaveWritesEveryOtherOnce) {
    const Variant& v = GetParam();
    std::string bytes = ValidDatabase();
    v.damage(bytes);
    const auto path = tmp.Write("survey.kvr", bytes);
    auto doc = OpenNamed(path);
    ASSERT_NE(doc, nullptr) << messages.last();
    const int opened = kLines * kPerLine - v.refused;
    EXPECT_EQ(opened - 1, doc->m_pReadingArray->GetLastIndex());
    ASSERT_EQ(1u, messages.texts().size());
    const std::string told = messages.last();
    const std::string count =
        v.refused == 1 ? "1 record of " : std::to_string(v.refused) + " records of ";
    EXPECT_EQ(0u, told.find(count + path.string())) << told;
    EXPECT_NE(told.find("the first is record " + std::to_string(v.firstRefused) + " "),
              std::string::npos)
        << told;
    EXPECT_NE(told.find(v.reason), std::string::npos) << told;

    messages.Clear();
    EXPECT_EQ(1, SaveOverItself(*doc)) << messages.last();
    EXPECT_EQ(std::filesystem::file_size(path),
              static_cast<std::uintmax_t>(kvr::kRecordSize) * (2 * kLines + opened));
    // The Save is no plain success: the records its file no longer holds are told.
    EXPECT_TRUE(messages.Saw("was saved without some of its records")) << messages.last();
    EXPECT_TRUE(messages.Saw(count + path.string() +
                             (v.refused == 1 ? " refused when the database was opened is no "
                                             : " refused when the database was opened are no ")))
        << messages.last();

    messages.Clear();
    auto back = LoadKvr(path);
    ASSERT_NE(back, nullptr) << messages.last();
    EXPECT_TRUE(messages.texts().empty()) << messages.last();
    EXPECT_EQ(Fiducials(*doc), Fiducials(*back));
    const TReadingArray& a = *doc->m_pReadingArray;
    const TReadingArray& b = *back->m_pReadingArray;
    ASSERT_EQ(a.GetLastIndex(), b.GetLastIndex());
    for (int r = 0; r <= a.GetLastIndex(); ++r) {
        EXPECT_EQ(a.GetTime(r), b.GetTime(r)) << r;
        for (int c = 0; c <= kvr::kDataFieldCount; ++c)
            EXPECT_EQ(a.GetValue(r, c), b.GetValue(r, c)) << r << "," << c;
    }
}

INSTANTIATE_TEST_SUITE_P(OneDamageEach, KvrDamagedSave, ::testing::ValuesIn(kVariants),
                         [](const ::testing::TestParamInfo<Variant>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

class KvrSave : public ::testing::Test, protected KvrSaveDriver {};

// The sound database comes back byte for byte, and its Save is a plain one.
TEST_F(KvrSave, SoundDatabaseSavesOverItselfByteForByte) {
    const std::string bytes = ValidDatabase();
    const auto path = tmp.Write("survey.kvr", bytes);
    auto doc = OpenNamed(path);
    ASSERT_NE(doc, nullptr) << messages.last();
    EXPECT_TRUE(messages.texts().empty()) << messages.last();
    ASSERT_EQ(1, SaveOverItself(*doc)) << messages.last();
    EXPECT_FALSE(messages.Saw("without")) << messages.last();
    EXPECT_EQ(bytes, TempDir::Read(path));
}

// A survey whose times run back (two records timed after the 40 that follow them) cannot be
// walked in time order: the two records whose own time runs ahead are left out and told with
// their count, never the 40 sound records after them, and the Save does not count as done,
// since the survey holds records its file lacks.
TEST_F(KvrSave, RecordsWhoseTimeRunsBackAreToldAndTheSaveIsNotDone) {
    const auto path = tmp.Write("survey.kvr", ValidDatabase());
    auto doc = OpenNamed(path);
    ASSERT_NE(doc, nullptr) << messages.last();
    TimeTwoRecordsLate(*doc);
    EXPECT_EQ(0, SaveOverItself(*doc));
    const std::string told = messages.last();
    const std::string head = "was saved without some of its records.\n";
    const std::size_t at = told.find(head);
    ASSERT_NE(at, std::string::npos) << told;
    const int leftOut = std::stoi(told.substr(at + head.size()));
    EXPECT_NE(told.find("were not saved: they are out of time order; the first is record 99 "
                        "\"fiducial 99, time "),
              std::string::npos)
        << told;
    EXPECT_NE(told.find("its time runs ahead of the records around it"), std::string::npos) << told;

    messages.Clear();
    auto back = LoadKvr(path);
    ASSERT_NE(back, nullptr) << messages.last();
    EXPECT_EQ(2, leftOut);
    // Every record is either in the file, once, or told.
    EXPECT_EQ(kLines * kPerLine, back->m_pReadingArray->GetLastIndex() + 1 + leftOut);
    std::set<double> fiducials;
    for (int r = 0; r <= back->m_pReadingArray->GetLastIndex(); ++r)
        EXPECT_TRUE(fiducials.insert(back->m_pReadingArray->GetValue(r, kvr::kFiducial)).second);
    // The two left out are the ones whose own time ran ahead.
    EXPECT_EQ(fiducials.count(99.0 * 1000), 0u);
    EXPECT_EQ(fiducials.count(100.0 * 1000), 0u);
    EXPECT_EQ(fiducials.count(101.0 * 1000), 1u);
}

// Exported any other way, as text or as a file of its own beside other documents' files, the
// records the walk passes over are told too, with the file they are missing from.
TEST_F(KvrSave, RecordsWhoseTimeRunsBackAreToldByEveryExport) {
    struct Case {
        const char* what;
        int format;
        int separate;
        const char* file;
        const char* told;  // after "2 records of <file> "
        int result;
    };
    const Case cases[] = {
        {"as text", kFormatText, 0, "out.txt", "were not exported to <out>", 1},
        {"as text, in separate files", kFormatText, 1, "out.txt", "were not exported to <out>", 1},
        {"as a KVR file, in separate files", kFormatKvr, 1, "out.kvr", "were not saved", 0},
    };
    const auto path = tmp.Write("survey.kvr", ValidDatabase());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.Clear();
        auto doc = OpenNamed(path);
        ASSERT_NE(doc, nullptr) << messages.last();
        TimeTwoRecordsLate(*doc);
        const std::string out = (tmp / c.file).string();
        ExportKvrModel model(*doc);
        ASSERT_TRUE(model.Build()) << messages.last();
        ASSERT_TRUE(model.ExportNow(out, true, std::vector<bool>(model.lines().size(), true)));
        doc->m_pGrid->m_channelExport.m_aNames = {"X", "Y"};  // the text's header
        if (c.separate) {
            doc->m_pGrid->m_channelExport.m_aTakingPart = {doc.get()};
            doc->m_strExportFile = out;
        }
        SilentProgress progress;
        EXPECT_EQ(c.result, ExportChannelFiles(*doc, c.format, c.separate, out, progress))
            << messages.last();
        std::string told = c.told;
        if (const auto at = told.find("<out>"); at != std::string::npos) told.replace(at, 5, out);
        const std::string source = c.format == kFormatKvr ? out : path.string();
        EXPECT_TRUE(messages.Saw("2 records of " + source + " " + told +
                                 ": they are out of time order; the first is record 99 "
                                 "\"fiducial 99, time "))
            << messages.last();
        std::filesystem::remove(out);
    }
}

}  // namespace
}  // namespace tarvex::test
