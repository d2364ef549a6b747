// File > Utilities > Path coordinates->UTM through the main window's menu: the dialog reads
// its columns and source file, refuses what it must, and the conversion writes its output.
#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/command_ids.h"
#include "model/ui/survey_document.h"
#include "positioning/ui/convert_path_to_utm_dlg.h"
#include "settings/cs_info.h"
#include "settings/processing_settings.h"
#include "support/ui/menu_choice.h"
#include "support/ui/program_fixture.h"

namespace tarvex {
namespace {

// Drives the conversion dialog as a user would. Each test writes its input files into a scratch
// folder, stores a callback in `dialogs.inspect` and then picks the menu item, which opens the
// dialog and runs that callback on it. The callback has to be set before the menu choice, and
// inside it the fields are filled before the choices that depend on them are read or set. Results
// are checked after the menu call returns, from the messages, the files on disk and the values the
// callback copied out. Tests of refused or empty runs also compare folder listings taken before
// and after.
class PathToUtmDialog : public test::ProgramFixture {
protected:
    // Puts the global back to a default-constructed value before the base teardown runs, so that
    // nothing left in it by one test reaches the next test in the same process.
    void TearDown() override {
        g_CsSettings = TCsInfo();
        ProgramFixture::TearDown();
    }
    // FindWindow gives null for an id the dialog does not have, and the static cast does not check
    // the control's type. The id must therefore be that of a text field in this dialog.
    static wxTextCtrl* Edit(wxDialog& d, int id) {
        return static_cast<wxTextCtrl*>(d.FindWindow(id));
    }
    static wxChoice* Choice(wxDialog& d, int id) {
        return static_cast<wxChoice*>(d.FindWindow(id));
    }
    // The dialog answered with the three files, the first column as X, and OK. A refused OK
    // (`accepted` false) keeps the dialog with the names as typed, and the user cancels.
    void AnswerWithFiles(const std::string& data, const std::string& source,
                         const std::string& output, bool accepted = true) {
        dialogs.answer = accepted ? wxID_OK : wxID_CANCEL;
        // The strings are captured by copy because the callback runs later, when the menu item
        // opens the dialog, and by then this function has returned and its reference parameters
        // may be gone. An ASSERT inside the callback leaves the callback only; the test goes on
        // after the menu call.
        dialogs.inspect = [this, data, source, output, accepted](wxDialog& dialog) {
            auto* d = dynamic_cast<CConvertPathToUtmDlg*>(&dialog);
            ASSERT_NE(d, nullptr);
            // Loads the dialog's stored values into the controls first. Done after the SetValue
            // calls, it would write over the names just typed.
            d->TransferDataToWindow();
            Edit(*d, CConvertPathToUtmDlg::kIdDataFile)->SetValue(data);
            Edit(*d, CConvertPathToUtmDlg::kIdSourceFile)->SetValue(source);
            Edit(*d, CConvertPathToUtmDlg::kIdOutputFile)->SetValue(output);
            // The column list is filled from the header of the data file, so the data name has to
            // be in its field before a column can be selected.
            Choice(*d, CConvertPathToUtmDlg::kIdXColumn)->SetSelection(0);
            // The transfer is called directly, so its verdict is checked here whichever button
            // `dialogs.answer` gives afterwards. On a mismatch the last message shown to the user
            // is printed with the failure.
            EXPECT_EQ(d->TransferDataFromWindow(), accepted) << messages.last();
            // Reads the fields back after the transfer, so a refusal that cleared or rewrote a
            // typed name would fail here.
            for (const auto& [id, typed] : {std::pair{CConvertPathToUtmDlg::kIdDataFile, data},
                                            {CConvertPathToUtmDlg::kIdSourceFile, source},
                                            {CConvertPathToUtmDlg::kIdOutputFile, output}})
                EXPECT_EQ(Edit(*d, id)->GetValue().utf8_string(), typed);
        };
    }
};

TEST_F(PathToUtmDialog, ConvertsAlongTheExportFilesDirectionFromTheMenu) {
    const std::string data = dir.Write("model.dat", "x depth rho\n10 5 100\n").string();
    const std::string source =
        dir.Write("inv.dat", "model  Xutm=X*0.6+1000 Yutm=X*0.8+2000 UTM{}\r\n").string();
    const std::string output = (dir / "out.dat").string();
    wxString columns, firstLabel;
    bool okBeforeFiles = true;
    dialogs.answer = wxID_OK;
    dialogs.inspect = [&](wxDialog& dialog) {
        auto* d = dynamic_cast<CConvertPathToUtmDlg*>(&dialog);
        ASSERT_NE(d, nullptr);
        d->TransferDataToWindow();
        // Sampled before a name is typed. The same button is checked again once the three files
        // are filled in, so the pair shows that the names are what enables OK.
        okBeforeFiles = d->FindWindow(wxID_OK)->IsEnabled();
        Edit(*d, CConvertPathToUtmDlg::kIdDataFile)->SetValue(data);
        Edit(*d, CConvertPathToUtmDlg::kIdSourceFile)->SetValue(source);
        Edit(*d, CConvertPathToUtmDlg::kIdOutputFile)->SetValue(output);
        // Entries are numbered from 1 while the index starts at 0: index 2 is the third header
        // word of "x depth rho", shown as "3: rho".
        columns = Choice(*d, CConvertPathToUtmDlg::kIdXColumn)->GetString(2);
        firstLabel = Choice(*d, CConvertPathToUtmDlg::kIdType)->GetStringSelection();
        Choice(*d, CConvertPathToUtmDlg::kIdXColumn)->SetSelection(0);
        EXPECT_TRUE(d->FindWindow(wxID_OK)->IsEnabled());
        EXPECT_TRUE(d->TransferDataFromWindow()) << messages.last();
    };
    test::ChooseMenuItem(*frame, cmd::kPathToUtm, "Path coordinates->UTM");
    EXPECT_EQ(dialogs.titles,
              (std::vector<std::string>{"Convert path or RES(2/3)DINV coordinates into UTM"}));
    EXPECT_FALSE(okBeforeFiles);
    EXPECT_EQ(columns, "3: rho");
    EXPECT_EQ(firstLabel, "Along average direction");
    const std::string text = test::TempDir::Read(output);
    // The data row has X = 10, so the export file's formulas give 10*0.6+1000 = 1006.00 and
    // 10*0.8+2000 = 2008.00.
    EXPECT_NE(text.find("1006.00 2008.00"), std::string::npos) << text;
    EXPECT_EQ(AppProcessingSettings().m_strResvConvOutputFile, output);
}

// Refused in the dialog, where the names were typed: they stay in their fields.
TEST_F(PathToUtmDialog, TheDataFileChosenAsTheOutputIsKeptAndTheUserToldWhy) {
    const std::string before = "x depth rho\r\n10 5 100\r\n20 6 110\r\n";
    const std::string data = dir.Write("model.dat", before).string();
    const std::string source =
        dir.Write("inv.dat", "model  Xutm=X*0.6+1000 Yutm=X*0.8+2000 UTM{}\r\n").string();
    // The data file's own name is passed as the output, and `false` says that the transfer must
    // refuse it.
    AnswerWithFiles(data, source, data, false);
    // The listing is taken after the inputs are written and just before the command, so an extra
    // file left behind by the refused run would show as a difference.
    const std::vector<std::string> entries = dir.Entries();
    test::ChooseMenuItem(*frame, cmd::kPathToUtm, "Path coordinates->UTM");
    EXPECT_EQ(test::TempDir::Read(data), before);
    EXPECT_EQ(dir.Entries(), entries);
    // Compares the whole list and not just the last entry, so a second message about the same
    // refusal would fail the test.
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"The output file " + data +
                                                         " is the input file " + data + "."});
}

// The open survey's own file chosen as the output: the window would go on showing the survey
// while its file became the conversion. Refused with one message naming both, file unchanged.
TEST_F(PathToUtmDialog, TheOpenSurveysFileAsTheOutputIsRefused) {
    CTarvex96Doc* survey = OpenStation("survey.stn", 0);
    ASSERT_NE(survey, nullptr) << messages.last();
    // The path is taken from the document itself, because the expected message spells the name as
    // the document holds it.
    const std::string stn = survey->GetPathName();
    const std::string before = test::TempDir::Read(stn);
    const std::string data = dir.Write("model.dat", "x depth rho\r\n10 5 100\r\n").string();
    const std::string source = dir.Write("line.path", "0 0\n10 0\n10 10\n").string();
    // Drops whatever opening the survey reported. The final check wants the refusal to be the one
    // message in the list.
    messages.Clear();
    AnswerWithFiles(data, source, stn, false);
    const std::vector<std::string> entries = dir.Entries();
    test::ChooseMenuItem(*frame, cmd::kPathToUtm, "Path coordinates->UTM");
    EXPECT_EQ(test::TempDir::Read(stn), before);
    EXPECT_EQ(dir.Entries(), entries);
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"The output file " + stn +
                                       " is the file of the open document " + stn + "."});
}

// A model file with its header and no data line converts to nothing: the output the user
// had stays, and the message says so rather than the conversion passing as done.
TEST_F(PathToUtmDialog, ADataFileWithoutDataLinesKeepsTheEarlierOutput) {
    const std::string data = dir.Write("model.dat", "x depth rho\r\n").string();
    const std::string source =
        dir.Write("inv.dat", "model  Xutm=X*0.6+1000 Yutm=X*0.8+2000 UTM{}\r\n").string();
    const std::string output = dir.Write("out.dat", "an earlier conversion\r\n").string();
    // The dialog accepts these names, since `accepted` keeps its default of true: the header alone
    // is enough to offer columns. The lack of data lines comes out after OK, when the conversion
    // runs.
    AnswerWithFiles(data, source, output);
    const std::vector<std::string> entries = dir.Entries();
    test::ChooseMenuItem(*frame, cmd::kPathToUtm, "Path coordinates->UTM");
    // The earlier text must survive byte for byte, which would fail if the output were opened for
    // writing and emptied before a data line had been found.
    EXPECT_EQ(test::TempDir::Read(output), "an earlier conversion\r\n");
    EXPECT_EQ(dir.Entries(), entries);
    EXPECT_EQ(messages.last(), "No data lines were found in " + data +
                                   ".\nNothing was written to " + output + "; it is unchanged.");
}

TEST_F(PathToUtmDialog, APathFileTurnsTheDialogToPathsAndAWrongFileIsRefused) {
    const std::string data = dir.Write("model.dat", "x depth\n").string();
    const std::string path =
        dir.Write("path.dat", "X               Y            Distance\r\n0 0 0\r\n").string();
    const std::string gone = (dir / "missing.dat").string();
    wxString type, label;
    bool refusedMissing = true;
    dialogs.inspect = [&](wxDialog& dialog) {
        auto* d = dynamic_cast<CConvertPathToUtmDlg*>(&dialog);
        ASSERT_NE(d, nullptr);
        d->TransferDataToWindow();
        Edit(*d, CConvertPathToUtmDlg::kIdDataFile)->SetValue(data);
        Edit(*d, CConvertPathToUtmDlg::kIdSourceFile)
            ->SetValue(path);  // no transformation: a path file
        // Read before the next SetValue, so it records what the path file alone did to the type.
        type = Choice(*d, CConvertPathToUtmDlg::kIdType)->GetStringSelection();
        // A name that opens nothing leaves the type as the path file set it, so the refusal below
        // speaks of a PATH file.
        Edit(*d, CConvertPathToUtmDlg::kIdSourceFile)->SetValue(gone);
        refusedMissing = !d->TransferDataFromWindow();
    };
    test::ChooseMenuItem(*frame, cmd::kPathToUtm, "Path coordinates->UTM");
    EXPECT_EQ(type, "Along path");
    EXPECT_TRUE(refusedMissing);
    EXPECT_EQ(messages.last(), "Cannot open PATH file. Please check");
}

// What a user does who types the name: every keystroke changes the field, so the folders on
// the way ("/", "/tmp", ...) and the half-typed names pass through the source check. The
// field holds a path file first, which turned the dialog to paths.
TEST_F(PathToUtmDialog, ATypedExportFileNameConvertsAlongItsDirection) {
    const std::string data = dir.Write("model.dat", "x depth rho\n-30 5 100\n").string();
    const std::string pathFile =
        dir.Write("path.dat", "X               Y            Distance\r\n0 0 0\r\n").string();
    // The formula for X has a negative factor and the data row a negative coordinate, so signs are
    // covered both in reading the transformation and in applying it.
    const std::string source =
        dir.Write("inv.dat", "model  Xutm=X*-0.6+4981.80 Yutm=X*0.8+7049.04 UTM{}\r\n").string();
    const std::string output = (dir / "out.dat").string();
    std::vector<wxString> typesWhileTyping;
    wxString type, label;
    dialogs.answer = wxID_OK;
    dialogs.inspect = [&](wxDialog& dialog) {
        auto* d = dynamic_cast<CConvertPathToUtmDlg*>(&dialog);
        ASSERT_NE(d, nullptr);
        d->TransferDataToWindow();
        Edit(*d, CConvertPathToUtmDlg::kIdDataFile)->SetValue(data);
        Edit(*d, CConvertPathToUtmDlg::kIdOutputFile)->SetValue(output);
        wxTextCtrl* field = Edit(*d, CConvertPathToUtmDlg::kIdSourceFile);
        field->SetValue(pathFile);
        // Starting from "Along path" matters: if the type were already the average direction, the
        // switch at the end of the typing would prove nothing.
        ASSERT_EQ(Choice(*d, CConvertPathToUtmDlg::kIdType)->GetStringSelection(), "Along path");
        field->Clear();
        for (const char c : source) {
            // Appending one character at a time raises a change event for each prefix of the name,
            // where a single SetValue would show the dialog just the finished one.
            field->AppendText(wxString(c));
            typesWhileTyping.push_back(
                Choice(*d, CConvertPathToUtmDlg::kIdType)->GetStringSelection());
        }
        type = Choice(*d, CConvertPathToUtmDlg::kIdType)->GetStringSelection();
        // The caption is found as the sibling created just before the source field. The cast
        // relies on that creation order, so a control placed between the two in the dialog would
        // break this lookup.
        label = static_cast<wxStaticText*>(
                    d->FindWindow(CConvertPathToUtmDlg::kIdSourceFile)->GetPrevSibling())
                    ->GetLabel();
        Choice(*d, CConvertPathToUtmDlg::kIdXColumn)->SetSelection(0);
        EXPECT_TRUE(d->TransferDataFromWindow()) << messages.last();
    };
    test::ChooseMenuItem(*frame, cmd::kPathToUtm, "Path coordinates->UTM");
    EXPECT_EQ(type, "Along average direction");
    EXPECT_EQ(label, "RES(2/3)DINV export file:");
    // No folder on the way turned the dialog to paths again: it stayed so until the whole
    // name was there.
    ASSERT_FALSE(typesWhileTyping.empty());
    // The last entry belongs to the complete name, so it is left out of the count and each earlier
    // one must be "Along path". For a name of 20 characters that means 19 matches.
    EXPECT_EQ(
        std::count(typesWhileTyping.begin(), typesWhileTyping.end() - 1, wxString("Along path")),
        static_cast<long>(typesWhileTyping.size() - 1));
    const std::string text = test::TempDir::Read(output);
    // For X = -30 the formulas give 18+4981.80 = 4999.80 and -24+7049.04 = 7025.04.
    EXPECT_NE(text.find("-30  4999.80 7025.04"), std::string::npos) << text;
}

TEST_F(PathToUtmDialog, AFolderIsNeitherAnExportFileNorAPathFile) {
    const std::string data = dir.Write("model.dat", "x depth\n").string();
    const std::string folder = (dir / "models").string();
    // The folder has to exist. A name that leads nowhere is a different case, covered by the
    // missing file above; on POSIX systems a directory can even be opened for reading, so opening
    // alone does not tell it from a file.
    std::filesystem::create_directory(folder);
    wxString type;
    bool refused = false;
    dialogs.inspect = [&](wxDialog& dialog) {
        auto* d = dynamic_cast<CConvertPathToUtmDlg*>(&dialog);
        ASSERT_NE(d, nullptr);
        d->TransferDataToWindow();
        Edit(*d, CConvertPathToUtmDlg::kIdDataFile)->SetValue(data);
        Edit(*d, CConvertPathToUtmDlg::kIdSourceFile)->SetValue(folder);
        type = Choice(*d, CConvertPathToUtmDlg::kIdType)->GetStringSelection();
        // Sets the type to paths by hand, since the folder did not change it. SetSelection sends
        // no event in wxWidgets, so this is the control's state alone, and the transfer must still
        // refuse the folder as a path file.
        Choice(*d, CConvertPathToUtmDlg::kIdType)->SetSelection(1);
        refused = !d->TransferDataFromWindow();
    };
    test::ChooseMenuItem(*frame, cmd::kPathToUtm, "Path coordinates->UTM");
    EXPECT_EQ(type, "Along average direction");
    EXPECT_TRUE(refused);
    EXPECT_EQ(messages.last(), "Cannot open PATH file. Please check");
}

}  // namespace
}  // namespace tarvex
