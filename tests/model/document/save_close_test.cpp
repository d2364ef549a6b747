// Saving as a station file, Save As, and the question before a document closes.
#include "doc_fixture.h"
#include "instruments/station/import_430_ascii.h"

namespace tarvex::test {
namespace {

// Drives saving and closing against a stub writer and a fake user interface, so no station file is
// really written. A save takes its name from ui.saveAsPath when the dialog is needed, passes
// through StubWriteStnFile, and leaves its trace in g_written as path and flag. Tests steer it
// with g_writeSucceeds and with answers queued in messages, then check that the modified mark and
// path change after a successful write and stay put otherwise. KVR databases take another route,
// through the map view, and must leave g_written empty.
std::vector<std::string> g_written;
bool g_writeSucceeds = true;

// The attempt is recorded before the result is chosen, so a failing write appears in g_written
// too. An empty list therefore means that the writer was not reached.
int StubWriteStnFile(SurveyDoc&, const std::string& path, int flag) {
    g_written.push_back(path + " " + std::to_string(flag));
    return g_writeSucceeds ? 1 : 0;
}

class SaveClose : public DocTest {
protected:
    // The two globals outlive a test, so they are put back here before the next one starts; a
    // failing writer left over from one test would otherwise break the saves of another.
    SaveClose() {
        g_written.clear();
        g_writeSucceeds = true;
        Services().WriteStnFile = StubWriteStnFile;
    }
};

TEST_F(SaveClose, AnImportIsSavedUnderANewNameThenInPlace) {
    auto doc = Open("t410-ascii", "survey.txt");
    ASSERT_NE(doc, nullptr);
    doc->SetModifiedFlag(true);
    const std::string newPath = (tmp / "survey.stn").string();
    ui.saveAsPath = newPath;
    EXPECT_EQ(doc->Save(), 1);
    EXPECT_EQ(ui.saveAsShown, 1);
    EXPECT_EQ(g_written, std::vector<std::string>{newPath + " 0"});
    EXPECT_EQ(doc->GetPathName(), newPath);
    EXPECT_EQ(ui.recentFiles, std::vector<std::string>{newPath});
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->m_bMustSaveAs, 0);

    // The first save cleared m_bMustSaveAs and moved the document to the new path, so this one
    // goes straight to the writer. The dialog count staying at 1 shows it.
    doc->SetModifiedFlag(true);
    EXPECT_EQ(doc->Save(), 1);
    EXPECT_EQ(ui.saveAsShown, 1);  // no dialog this time
    EXPECT_EQ(g_written.back(), newPath + " 0");
}

TEST_F(SaveClose, ACancelledOrFailedSaveKeepsTheDocumentAsItWas) {
    auto doc = Open("t410-ascii", "survey.txt");
    ASSERT_NE(doc, nullptr);
    const std::string path = doc->GetPathName();
    doc->SetModifiedFlag(true);
    // No saveAsPath has been set yet, which the fake dialog reports as a cancel, and the writer is
    // not called.
    EXPECT_EQ(doc->SaveAs(), 0);  // cancelled
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(g_written.empty());

    ui.saveAsPath = (tmp / "out.stn").string();
    // Now the dialog delivers a name but the write fails. The document must keep its old path and
    // m_bMustSaveAs, or a later Save would go without a dialog to a file that was not written.
    g_writeSucceeds = false;
    EXPECT_EQ(doc->SaveAs(), 0);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->GetPathName(), path);
    EXPECT_EQ(doc->m_bMustSaveAs, 1);

    // Closing: Yes, then the save fails: the document stays open.
    messages.Answer(MsgAnswer::Yes);
    EXPECT_FALSE(doc->SaveModified());
}

// Only a database the map view wrote counts as saved: without a map view, or when the user
// cancels the export, the edits stay marked and closing still asks.
TEST_F(SaveClose, AKvrDatabaseSavesThroughItsMapViewOrNotAtAll) {
    auto doc = Open("kvr");
    ASSERT_NE(doc, nullptr);
    doc->SetModifiedFlag(true);
    messages.Clear();
    EXPECT_EQ(doc->Save(), 0);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(ui.kvrSaves, 0);
    EXPECT_TRUE(g_written.empty());
    ASSERT_EQ(messages.requests().size(), 1u);
    EXPECT_EQ(messages.last(),
              "The KVR database " + doc->GetPathName() +
                  " was not saved: it is saved from its map view, and none is open.");

    ui.hasMapView = true;
    ui.kvrWritten = false;  // the export dialog cancelled
    messages.Clear();
    EXPECT_EQ(doc->Save(), 0);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(messages.requests().empty());
    // The queued Yes sends the close through the same cancelled export; since that save returns 0,
    // SaveModified must refuse the close.
    messages.Answer(MsgAnswer::Yes);
    EXPECT_FALSE(doc->SaveModified());  // the close is abandoned, the edits kept

    ui.kvrWritten = true;
    EXPECT_EQ(doc->SaveAs(), 1);
    EXPECT_FALSE(doc->IsModified());
    // Three exports reached the map view: the cancelled Save, the cancelled save on closing, and
    // this SaveAs. The very first Save had no map view and is not counted.
    EXPECT_EQ(ui.kvrSaves, 3);
    EXPECT_EQ(ui.saveAsShown, 0);
    EXPECT_TRUE(g_written.empty());
}

// One document kind and the question its close must ask. When asks is false, text is not used and
// may be empty.
struct PromptCase {
    const char* name;
    const char* importer;
    int docKind;
    int auxiliary;
    int nativeStn;
    bool asks;
    const char* text;  // with %s for the path
};

class ClosePrompt : public SaveClose, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(ClosePrompt, AsksWithTheRightTextAndCancelAsDefault) {
    const PromptCase& c = GetParam();
    Stub().docKind = c.docKind;
    OpenOptions options;
    options.auxiliary = c.auxiliary != 0;
    options.format = T430OpenOptions{c.nativeStn ? -1 : 1};
    auto doc = Open(c.importer, "field.stn", options);
    ASSERT_NE(doc, nullptr);
    messages.Clear();
    doc->SetModifiedFlag(true);
    if (!c.asks) {  // closes and loses the changes
        EXPECT_TRUE(doc->SaveModified());
        EXPECT_TRUE(messages.requests().empty());
        return;
    }
    // No answer is queued, so the prompt returns its default and the document stays open.
    EXPECT_FALSE(doc->SaveModified());  // Cancel, the default
    ASSERT_EQ(messages.requests().size(), 1u);
    std::string expected = c.text;
    expected.replace(expected.find("%s"), 2, doc->GetPathName());
    EXPECT_EQ(messages.last(), expected);
    EXPECT_EQ(messages.requests()[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(messages.requests()[0].defaultAnswer, MsgAnswer::Cancel);
    // No lets the document close and drops the edits, which is why the writer must still be
    // untouched afterwards.
    messages.Answer(MsgAnswer::No);
    EXPECT_TRUE(doc->SaveModified());
    EXPECT_TRUE(g_written.empty());
}

// A native station file gets the short question, while an import is told that its original was
// edited and that a new file is needed. The auxiliary base station checks that its kind and flag
// do not change that wording. The GPS log closes without a question, so the test returns before it
// looks for %s in the empty text.
INSTANTIATE_TEST_SUITE_P(
    Documents, ClosePrompt,
    ::testing::Values(
        PromptCase{"NativeStationFile", "t430-ascii", kDocMappedSurvey, 0, 1, true,
                   "Save changes to %s ?"},
        PromptCase{"Import", "t410-ascii", kDocMappedSurvey, 0, 0, true,
                   "The original survey file %s has been edited.\nDo you want to save the "
                   "changes to a new file ?"},
        PromptCase{"AuxiliaryBaseStation", "t410-ascii", kDocBaseStation, 1, 0, true,
                   "The original survey file %s has been edited.\nDo you want to save the "
                   "changes to a new file ?"},
        PromptCase{"GpsLog", "quenda", kDocMappedSurvey, 0, 0, false, ""}),
    [](const ::testing::TestParamInfo<PromptCase>& info) { return info.param.name; });

TEST_F(SaveClose, AnUnmodifiedDocumentClosesWithoutAsking) {
    auto doc = Open("t410-ascii");
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->SaveModified());
    EXPECT_TRUE(messages.requests().empty());
}

}  // namespace
}  // namespace tarvex::test
