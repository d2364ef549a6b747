// File > Open with "Generic Prefixed Serial Data": the dialog that chooses the instrument's
// lines and channels, and the airborne window over what the reader finds.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include "app/open/file_open.h"
#include "import/ui/prefixed_data_dlg.h"
#include "model/containers/reading_array.h"
#include "settings/import_settings.h"
#include "settings/shell_settings.h"
#include "support/file_open_line.h"
#include "support/logger_lines.h"
#include "support/ui/program_fixture.h"
#include "views/plots/ui/airborne_view.h"

namespace tarvex {
namespace {

using test::kPrefixedSample;

constexpr const char* kPrefixedLine = "prefixed-serial";

class PrefixedDataOpen : public test::ProgramFixture {
protected:
    // Chooses the file in File > Open under the prefixed filter; the dialog gets the prefix
    // and OK (or Cancel when prefix is empty).
    OpenResult OpenPrefixed(const std::string& path, const std::string& prefix) {
        OpenResult result;
        dialogs.inspect = [&](wxDialog& d) {
            auto* dialog = dynamic_cast<CPrefixedDataDlg*>(&d);
            // Cancel is set first and replaced only when OnOk takes the prefix, so a refused OK or
            // an unexpected dialog ends in Cancel.
            dialogs.answer = wxID_CANCEL;
            if (!dialog) return;
            m_sample = dialog->m_strSample;
            dialog->TransferDataToWindow();  // as it shows
            // ChangeValue sends no text event; the prefix reaches the dialog when OnOk reads the
            // control.
            static_cast<wxTextCtrl*>(dialog->FindWindow(CPrefixedDataDlg::kIdPrefix))
                ->ChangeValue(prefix);
            if (!prefix.empty() && dialog->OnOk()) dialogs.answer = wxID_OK;
        };
        OpenChosenFiles(test::FileOpenLine(kPrefixedLine), {path},
                        [&](const OpenRequest& r) { result = dispatch.Open(r); });
        // The hook refers to this call's prefix and locals, so it is cleared before they go.
        dialogs.inspect = nullptr;
        dialogs.answer = wxID_CANCEL;
        return result;
    }
    std::string m_sample;
};

TEST_F(PrefixedDataOpen, OpensTheInstrumentsLinesInAnAirborneWindow) {
    const std::string path = dir.Write("prefixed_sample.log", kPrefixedSample).string();
    const OpenResult r = OpenPrefixed(path, "$MAG");
    ASSERT_EQ(r.kind, OpenResult::Kind::Opened) << messages.last();
    EXPECT_EQ(dialogs.titles.front(), "Generic Serial Prefixed Data");
    // The first 40 characters are exactly the sample's first line with its line end, so the line
    // ends are kept too.
    EXPECT_EQ(m_sample.substr(0, 40), "$MAG 51234.5 12.3 12/25/05 10:22:31.50\r\n");
    auto* doc = dynamic_cast<CTarvex96Doc*>(r.doc);
    ASSERT_NE(doc, nullptr);
    EXPECT_NE(dynamic_cast<CAirborneView*>(doc->GetFirstView()), nullptr);
    EXPECT_STREQ(doc->m_aChannelNames[0], "CH1");
    EXPECT_STREQ(doc->m_aChannelNames[1], "CH2");
    ASSERT_EQ(doc->m_pReadingArray->GetLastIndex(), 1);
    // Values are held in thousandths: 51235.5 in the file is 51235500 here, and 12.4 in the second
    // channel is 12400.
    EXPECT_EQ(doc->m_pReadingArray->GetValue(0, 0), 51235500.0);  // the file's last line
    EXPECT_EQ(doc->m_pReadingArray->GetValue(0, 1), 12400.0);
    EXPECT_EQ(AppImportSettings().m_strPrefixString, "$MAG");
    EXPECT_EQ(AppShellSettings().g_iOpenFilterIndex, Formats().StoredTypeOf(kPrefixedLine));
}

TEST_F(PrefixedDataOpen, CancelOpensNothingAndAnUnreadableFileIsReported) {
    const std::string path = dir.Write("prefixed_sample.log", kPrefixedSample).string();
    // An empty prefix makes the helper answer Cancel without trying OK.
    EXPECT_EQ(OpenPrefixed(path, "").kind, OpenResult::Kind::NothingOpened);
    EXPECT_TRUE(manager.GetDocuments().empty());

    // The file was never written, yet the dialog is answered with a valid prefix: the result is
    // the same as after Cancel, but with a message.
    EXPECT_EQ(OpenPrefixed((dir.path() / "gone.log").string(), "$MAG").kind,
              OpenResult::Kind::NothingOpened);
    EXPECT_EQ(messages.last(), "Cannot open input file.\nPlease check file name and try again!");
}

class PrefixedDataDialog : public test::ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        m_dialog = new CPrefixedDataDlg(frame);
        m_dialog->m_strPath = dir.Write("serial.log", kPrefixedSample).string();
        // A failure here skips the test's body but not TearDown, which is why m_dialog is set
        // before this check.
        ASSERT_TRUE(m_dialog->LoadSample());
        // Takes the place of the window that assigns channels: it notes what was offered before
        // overwriting it, then picks index 1 under the name Temp.
        m_dialog->m_assignChannels = [this](int count, std::vector<int>& indices,
                                            std::vector<std::string>& names) {
            m_offered = count;
            m_offeredNames = names;
            indices = {1};
            names = {"Temp"};
            return true;
        };
    }
    void TearDown() override {
        // The dialog is a child of the fixture's frame, so it goes before the base class takes its
        // own things down.
        m_dialog->Destroy();
        ProgramFixture::TearDown();
    }
    void SetPrefix(const std::string& prefix) {
        m_dialog->m_strPrefix = prefix;
        m_dialog->TransferDataToWindow();
    }

    CPrefixedDataDlg* m_dialog = nullptr;
    // Stays -1 until the channel window is asked for, which tells "never asked" from "offered
    // none".
    int m_offered = -1;
    std::vector<std::string> m_offeredNames;
};

TEST_F(PrefixedDataDialog, AssignsChannelsForThePrefixAndForgetsThemForAnother) {
    SetPrefix("");
    m_dialog->OnAssign();
    EXPECT_EQ(messages.last(), "Please enter filter prefix before assigning channel names!");
    EXPECT_FALSE(m_dialog->OnOk());
    EXPECT_EQ(messages.last(), "Please enter filter prefix!");

    // No line of the sample starts with this prefix, so the channel window is not even asked for.
    SetPrefix("$XYZ");
    m_dialog->OnAssign();
    EXPECT_EQ(messages.last(), "Cannot find any channels in the data file!");
    EXPECT_EQ(m_offered, -1);

    SetPrefix("$MAG");
    m_dialog->OnAssign();
    EXPECT_EQ(m_offered, 2);
    EXPECT_EQ(m_dialog->m_aNames, std::vector<std::string>{"Temp"});
    // Again with the same prefix: the names chosen are offered.
    m_dialog->OnAssign();
    EXPECT_EQ(m_offeredNames, std::vector<std::string>{"Temp"});
    ASSERT_TRUE(m_dialog->OnOk());
    EXPECT_EQ(m_dialog->m_aIndices, std::vector<std::uint16_t>{1});

    SetPrefix("$GP");
    // OK without a new assignment: the index and name chosen for $MAG must not be applied to the
    // lines of $GP.
    ASSERT_TRUE(m_dialog->OnOk());
    EXPECT_TRUE(m_dialog->m_aNames.empty());
    EXPECT_TRUE(m_dialog->m_aIndices.empty());
}

}  // namespace
}  // namespace tarvex
