// Choosing the serial channel of a T-430 recording, and its temporary text file.
#include "doc_fixture.h"
#include "model/document/stn_serial_scan.h"
#include "model/load/document_load.h"
#include "settings/settings.h"

namespace tarvex::test {
namespace {

// A station file with serial records on channels 0 and 1 (3 and 5 values), GPS sentences,
// a record with a channel number out of range, and more than ten serial records.
std::string StationFile() {
    std::string text = "AURIX METHOD 0\r\n2    100.000    200.000 10:00:00.00 01/02/03 0\r\n";
    text += "21 $GPGGA,1,2,3 10:00:01.00 01/02/03 1234 0\r\n";
    text += "21 $XXGGA,1,2 10:00:01.00 01/02/03 1234 0\r\n";
    text += "21 1.5 2.5 3.5 10:00:02.00 01/02/03 1234 0\r\n";
    text += "21 7 8 9 10 11 10:00:03.00 01/02/03 1234 12\r\n";
    for (int i = 0; i < 11; ++i) text += "21 1 2 3 10:00:04.00 01/02/03 1234 0\r\n";
    // Counted from 0, the scan has stopped before this channel-1 record with 7 values.
    text += "21 1 2 3 4 5 6 7 10:00:05.00 01/02/03 1234 1\r\n";
    return text;
}

TEST(StnSerialScan, CountsValuesPerChannelAndSkipsGpsAndBadChannels) {
    TempDir dir;
    std::string text = "21 1 2 3 4 5 10:00:02.00 01/02/03 1234 1\r\n" + StationFile();
    auto path = dir.Write("serial.stn", text);
    int counts[10];
    int largest = -1;
    ASSERT_TRUE(ScanStnSerialChannels(path.string(), counts, 10, &largest));
    EXPECT_EQ(counts[0], 3);
    EXPECT_EQ(counts[1], 5);
    EXPECT_EQ(largest, 5);
    for (int i = 2; i < 10; ++i) EXPECT_EQ(counts[i], 0);
    EXPECT_FALSE(ScanStnSerialChannels((dir / "none.stn").string(), counts, 10, &largest));
    EXPECT_EQ(largest, 0);
}

TEST(StnSerialScan, ALongRecordCountsAtMost991Values) {
    TempDir dir;
    std::string line = "21";
    for (int i = 0; i < 1545; ++i) line += " 1";
    line += " 10:00:02.00 01/02/03 1234 0\r\n";
    auto path = dir.Write("long.stn", line);
    int counts[10];
    int largest = 0;
    ASSERT_TRUE(ScanStnSerialChannels(path.string(), counts, 10, &largest));
    EXPECT_EQ(largest, 991);
}

// Tags the scan must still recognise as 21 although their token does not look like one, and
// lines that must not count: the scan only tokenises lines whose tag can read as 21. The
// long run of plain readings puts the later records past the scan's first read block.
TEST(StnSerialScan, TagsWrittenOddlyAndRecordsPastTheFirstBlockCount) {
    TempDir dir;
    std::string text;
    for (int i = 0; i < 30000; ++i)
        text += "0    48000.000  47000.000 10:00:00.00 01/02/03   0\r\n";
    text += "121 1 2 3 4 10:00:02.00 01/02/03 1234 2\r\n";  // tag 121
    text += "-21 1 2 3 4 10:00:02.00 01/02/03 1234 2\r\n";  // tag -21
    text += "21x 1 2 3 4 10:00:02.00 01/02/03 1234 2\r\n";  // not a number
    text += "+21 1 2 10:00:02.00 01/02/03 1234 3\n";        // tag 21, LF only
    text += "  021 1 2 3 10:00:02.00 01/02/03 1234 4\r\n";  // tag 21 after blanks
    // Tag 21 before a NUL, where the value count stops too: counted, with no values.
    text += std::string("21\0 1 2 3 4 5 6 10:00:02.00 01/02/03 1234 5\r\n", 45);
    text += "\t21 1 10:00:02.00 01/02/03 1234 6";  // no final newline
    auto path = dir.Write("odd.stn", text);
    int counts[10];
    int largest = 0;
    ASSERT_TRUE(ScanStnSerialChannels(path.string(), counts, 10, &largest));
    const int want[10] = {0, 0, 0, 2, 3, 0, 1, 0, 0, 0};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(counts[i], want[i]) << "channel " << i;
    EXPECT_EQ(largest, 3);
}

class SerialChannel : public DocTest {
protected:
    std::unique_ptr<SurveyDoc> OpenStation() {
        tmp.Write("survey.stn", "21 1 2 3 4 5 10:00:02.00 01/02/03 1234 1\r\n" + StationFile());
        const std::string path = (tmp / "survey.stn").string();
        DocumentLoad load(options);
        load.options.importer = "t430-ascii";
        auto doc = NewDoc();
        if (!doc->OpenDocument(path, load)) return nullptr;
        return doc;
    }
    OpenOptions options;  // what the station's open asks besides its importer
    int SerdataFiles() const {
        int n = 0;
        for (const std::string& entry : tmp.Entries()) n += entry.rfind("serdata", 0) == 0;
        return n;
    }
};

TEST_F(SerialChannel, TheDialogOffersEveryChannelWithDataAndTheResistivityReceiver) {
    ui.serialEntry = 2;  // "DATA ON COM2"
    testing::internal::CaptureStderr();
    auto doc = OpenStation();
    std::string log = testing::internal::GetCapturedStderr();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(ui.lastSerial.entries, (std::vector<std::string>{"BINARY DATA", "DATA ON COM1",
                                                               "DATA ON COM2", "QLX RESIVANE"}));
    EXPECT_EQ(ui.lastSerial.channelCounts, (std::vector<int>{3, 5}));
    EXPECT_EQ(doc->m_nSerialChannel, 1);
    EXPECT_EQ(doc->m_nSerialValues, 5);
    EXPECT_EQ(doc->m_nChannelCount, 5);
    EXPECT_STREQ(doc->m_aChannelNames[0], "CH1");
    EXPECT_STREQ(doc->m_aChannelNames[4], "CH5");
    EXPECT_EQ(doc->m_bQlxDecode, 0);
    EXPECT_EQ(SerdataFiles(), 1) << "while the document lives";
    EXPECT_NE(log.find("430 strings TMP file " + (tmp / "serdata").string()), std::string::npos);
    std::printf("temporary folder while open:");
    for (const std::string& entry : tmp.Entries()) std::printf(" %s", entry.c_str());
    doc.reset();
    EXPECT_EQ(SerdataFiles(), 0) << "after the document is destroyed";
    std::printf("\nafter the document is destroyed: %d serdata files\n", SerdataFiles());
}

TEST_F(SerialChannel, BinaryDataOrTheReceiverMakeNoTemporaryFile) {
    ui.serialEntry = 0;
    auto binary = OpenStation();
    ASSERT_NE(binary, nullptr);
    EXPECT_EQ(binary->m_nSerialChannel, -1);
    EXPECT_EQ(SerdataFiles(), 0);

    ui.serialEntry = 3;  // "QLX RESIVANE"
    auto qlx = OpenStation();
    ASSERT_NE(qlx, nullptr);
    EXPECT_EQ(qlx->m_bQlxDecode, 1);
    EXPECT_EQ(qlx->m_nSerialChannel, -1);
    EXPECT_EQ(SerdataFiles(), 0);
}

TEST_F(SerialChannel, AssignedNamesNameTheChannels) {
    ui.serialEntry = 1;
    ui.assignedChannels = {2, 0};
    ui.assignedNames = {"DEPTH", "A channel name longer than the table entries are"};
    auto doc = OpenStation();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->m_nChannelCount, 2);
    EXPECT_STREQ(doc->m_aChannelNames[0], "DEPTH");
    EXPECT_EQ(std::string(doc->m_aChannelNames[1]).size(), 31u);
    EXPECT_EQ(doc->m_awSerialChannels, (std::vector<int>{2, 0}));
}

TEST_F(SerialChannel, APresetChannelNeedsNoDialogAndIsClampedToTheTables) {
    options.serial.channel = 0;
    options.serial.valueCount = 1545;
    auto doc = OpenStation();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(ui.serialShown, 0);
    EXPECT_EQ(doc->m_nChannelCount, kMaxChannels);
    EXPECT_STREQ(doc->m_aChannelNames[kMaxChannels - 1], "CH1544");
    EXPECT_EQ(SerdataFiles(), 1);
}

TEST_F(SerialChannel, ADumpScanOf1545ValuesNamesAllTheTableHolds) {
    Services().ScanBinarySerialChannels = [](const std::string&, int counts[], int slots,
                                             int* largest) {
        for (int i = 0; i < slots; ++i) counts[i] = 0;
        counts[2] = 1545;
        *largest = 1545;
    };
    ui.serialEntry = 1;  // "DATA ON COM3"
    auto doc = Open("t430-binary", "survey.bin");
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(ui.lastSerial.entries, (std::vector<std::string>{"BINARY DATA", "DATA ON COM3"}));
    EXPECT_EQ(doc->m_nSerialChannel, 2);
    EXPECT_EQ(doc->m_nChannelCount, kMaxChannels);
}

TEST_F(SerialChannel, CascadeAndAuxiliaryOpensAskNothing) {
    options.gpsTrack = true;
    auto doc = OpenStation();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(ui.serialShown, 0);
    EXPECT_EQ(doc->m_nSerialChannel, -1);
}

}  // namespace
}  // namespace tarvex::test
