// The spectrum window under a virtual display: opened on a generated gradiometer database
// the way the map's Line command opens it, the fitted model with its progress window, the
// frequency range and the slope tool driven through the window's commands.
#include <cmath>
#include <random>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "../profile_test_doc.h"
#include "app/open/open_dispatch.h"
#include "app/ui/doc_manager.h"
#include "app/ui/doc_template.h"
#include "app/ui/main_frame.h"
#include "gui/command_ids.h"
#include "kvr/kvr_import.h"
#include "kvr/kvr_opener.h"
#include "model/containers/position_array.h"
#include "model/document/importer_registry.h"
#include "model/open/document_templates.h"
#include "model/ui/kvr_solbry_dlg.h"
#include "model/ui/spectra_model_dlg.h"
#include "model/ui/survey_document.h"
#include "settings/settings.h"
#include "support/kvr_file_builder.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"
#include "support/ui/kvr_window_fixture.h"
#include "views/plots/ui/reading_view.h"
#include "views/plots/ui/set_freq_dlg.h"
#include "views/plots/ui/slope_type_dlg.h"
#include "views/plots/ui/spectra_model_progress.h"
#include "views/plots/ui/spectrum_dlg.h"

namespace tarvex {
namespace {

// Opens a database of one generated line through the program's own dispatcher and drives the
// spectrum window from the set-up dialog to the drawn model. Modal dialogs are answered by a
// function placed in PlotDialogRunnerHook: it gets the dialog, works its controls and returns the
// code a user's OK or Cancel would give. That hook is shared state, so a test puts the right
// answer in place before the command that brings the dialog up. Results are then read from three
// places that must agree: the view's core, the document's settings and model, and the recorded
// messages. The last test needs no database and works the dialogs directly.
constexpr int kReadings = 200;

// Sends the button's event to the button itself, from where it climbs to the dialog's handlers,
// and returns once they have run. The id must belong to a child of the dialog, because the result
// of FindWindow is used without a check.
int Press(wxDialog& dialog, int id) {
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(dialog.FindWindow(id));
    // Zeroed first, so that a non-zero result can come only from this press; 0 means that the
    // handler set no return code.
    dialog.SetReturnCode(0);
    dialog.FindWindow(id)->ProcessWindowEvent(event);
    return dialog.GetReturnCode();
}

class SpectrumWindow : public test::KvrWindowFixture {
protected:
    // GoogleTest builds a new fixture for each test, so the plot state is reset both before and
    // after every test body.
    SpectrumWindow() { test::ResetPlotState(); }
    ~SpectrumWindow() override {
        // Some tests end with their lambda still in the hook. It refers to locals of the finished
        // test body, so it must be gone before another dialog can call it.
        PlotDialogRunnerHook() = nullptr;
        test::ResetPlotState();
    }

    // One line of 200 readings, one position and one mark each, every magnetic field a
    // random walk (a falling spectrum) over a little noise.
    CTarvex96Doc* OpenDatabase() {
        // The fixed seed gives the same walk on each run with a given standard library, so a
        // failure can be repeated.
        std::mt19937 random(11);
        std::normal_distribution<float> step(0.0f, 1.0f);
        std::vector<kvr::DataRecord> records;
        float walk = 0.0f;
        for (int i = 0; i < kReadings; ++i) {
            // The first argument is the fiducial: record 0 gets 1000 and record 199 gets 1199, the
            // range the set-up dialog is later expected to offer. The next two move the position
            // by one unit a record along a straight line. These are whole numbers below 2^24, so
            // float holds them exactly.
            kvr::DataRecord r = test::KvrFileBuilder::Record(
                1000.0f + i, 500000.0f + i, 4500000.0f, 100000.0f + static_cast<float>(i % 60));
            // One step per record, taken outside the field loop: all the fields share the walk and
            // differ just by their own small noise, so the spectrum falls whichever of them is
            // plotted.
            walk += step(random);
            for (int f = kvr::kSlaveMag; f <= kvr::kSpare; ++f)
                r[f] = 50000.0f + walk + 0.05f * step(random);
            records.push_back(r);
        }
        const auto path = dir.Write("line.kvr", test::KvrFileBuilder().Line(3, records).Bytes());
        const OpenResult opened = dispatch.Open(OpenRequest::UnderLine(path.string(), "kvr"));
        // EXPECT rather than ASSERT, because GoogleTest's fatal checks need a function returning
        // void. A failed open falls through to the cast, which turns a null document into null,
        // and the callers assert on that.
        EXPECT_TRUE(opened.opened()) << messages.last();
        return dynamic_cast<CTarvex96Doc*>(opened.doc);
    }

    // Compares the whole name and returns the first match, or -1 when there is none; callers must
    // check before using it as an index.
    int ChannelNamed(CTarvex96Doc& doc, const std::string& name) {
        for (int c = 0; c < doc.m_nChannelCount; ++c)
            if (doc.m_aChannelNames[c] == name) return c;
        return -1;
    }

    // Takes the first channel whose name contains the fragment, which leaves out the first letter
    // so that its case does not matter. Without a match it falls back to the last channel, which
    // is -1 for a document with no channels.
    int MagChannel(CTarvex96Doc& doc) {
        for (int c = 0; c < doc.m_nChannelCount; ++c)
            if (std::string(doc.m_aChannelNames[c]).find("aster") != std::string::npos) return c;
        return doc.m_nChannelCount - 1;
    }

    // The map's Line command on the whole line, answering the set-up with `type`.
    CReadingView* OpenSpectrum(CTarvex96Doc& doc, int type) {
        const int channel = MagChannel(doc);
        // Runs inside OpenSpectrumOfLine, in place of the modal loop. A dialog of another type is
        // cancelled, so an unexpected one makes the open fail instead of waiting for a user.
        PlotDialogRunnerHook() = [&, channel](wxDialog& d) {
            auto* dialog = dynamic_cast<CSpectrumDlg*>(&d);
            if (!dialog) return static_cast<int>(wxID_CANCEL);
            // Fills the controls from the dialog's data. It has to come before the selections
            // below, which it could otherwise overwrite.
            dialog->TransferDataToWindow();
            offeredMarks =
                static_cast<wxStaticText*>(dialog->FindWindow(CSpectrumDlg::kIdAvailable))
                    ->GetLabel();
            static_cast<wxListBox*>(dialog->FindWindow(CSpectrumDlg::kIdChannels))
                ->SetSelection(channel);
            dialog->TypeChoice()->SetSelection(type);
            // Setting a wxChoice from code sends no event, so the handler is called by hand; the
            // model button's state is read after it.
            dialog->OnTypeChanged();
            modelButtonEnabled = dialog->FindWindow(CSpectrumDlg::kIdModelParameters)->IsEnabled();
            // A refused transfer becomes Cancel, which reaches the test as a null view.
            return dialog->TransferDataFromWindow() ? static_cast<int>(wxID_OK)
                                                    : static_cast<int>(wxID_CANCEL);
        };
        // The end index is inclusive: 0 to 199 for the 200 readings.
        const int last = doc.m_pPositionArray->GetLastIndex();
        auto* view = dynamic_cast<CReadingView*>(OpenSpectrumOfLine(doc, 0, last, frame));
        // Cleared ahead of the null check so that both ways out do it: the lambda holds a
        // reference to the parameter `type`, which dies with this call.
        PlotDialogRunnerHook() = nullptr;
        if (!view) return nullptr;
        // Fixed sizes, set before the fit, keep the layout the tests click and hover on
        // independent of the size the window opened with.
        view->GetFrame()->SetSize(900, 650);
        view->Canvas()->SetSize(800, 560);
        view->FitInWindow();
        return view;
    }

    // A command as the window's context menu delivers it: to the canvas, which passes it on
    // to its frame and the document manager's active view.
    static void Command(CReadingView* view, int id) {
        // The command is passed on to the document manager's active view, so this view has to be
        // made the active one before the event is sent.
        view->Activate(true);
        wxCommandEvent event(wxEVT_MENU, id);
        view->Canvas()->ProcessWindowEvent(event);
    }

    // Written by the hook in OpenSpectrum. It stays empty if the set-up dialog never came up.
    wxString offeredMarks;
    bool modelButtonEnabled = false;
};

// Both windows are CReadingView objects, so the caption's ending is what tells them apart. Whole
// vectors are compared, which also catches a third reading window or a changed order.
TEST_F(SpectrumWindow, TheSpectrumAndAProfileOfOneDatabaseNameThemselves) {
    CTarvex96Doc* doc = OpenDatabase();
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(OpenSpectrum(*doc, 0), nullptr);
    ASSERT_NE(doc->OpenReadingView(), nullptr);
    std::vector<std::string> titles;
    for (wxView* view : doc->GetViewsVector())
        if (dynamic_cast<CReadingView*>(view))
            titles.push_back(view->GetFrame()->GetLabel().utf8_string());
    EXPECT_EQ(titles, (std::vector<std::string>{"line.kvr - Spectrum", "line.kvr - Profile"}));
}

// Installs its own hook instead of using OpenSpectrum, because two dialogs are involved. Pressing
// the slopes button in the set-up opens the model dialog through the same hook, so the lambda is
// entered a second time before its first call has returned.
TEST_F(SpectrumWindow, DistanceSpectrumWithSlopesModifiedByHandInTheSetUp) {
    CTarvex96Doc* doc = OpenDatabase();
    ASSERT_NE(doc, nullptr);
    const int channel = MagChannel(*doc);
    const int x = ChannelNamed(*doc, "X_Location"), y = ChannelNamed(*doc, "Y_Location");
    ASSERT_GE(x, 0);
    ASSERT_GE(y, 0);
    double noiseAfterModify = 0;
    bool modifyEnabled = false;
    PlotDialogRunnerHook() = [&](wxDialog& d) {
        if (auto* model = dynamic_cast<CKVRSolbryDlg*>(&d)) {
            EXPECT_EQ(model->GetTitle(), "Computed model parameters");
            // Loads all the fields first, so that the transfer back changes just the one edited
            // below and keeps the other values.
            model->TransferDataToWindow();
            model->Edit(10)->ChangeValue("2.5");  // the noise amplitude
            return model->TransferDataFromWindow() ? static_cast<int>(wxID_OK)
                                                   : static_cast<int>(wxID_CANCEL);
        }
        auto* dialog = dynamic_cast<CSpectrumDlg*>(&d);
        if (!dialog) return static_cast<int>(wxID_CANCEL);
        dialog->TransferDataToWindow();
        static_cast<wxListBox*>(dialog->FindWindow(CSpectrumDlg::kIdChannels))
            ->SetSelection(channel);
        dialog->TypeChoice()->SetSelection(kSpectrumDistanceModel);
        dialog->OnTypeChanged();
        static_cast<wxChoice*>(dialog->FindWindow(CSpectrumDlg::kIdX))->SetSelection(x);
        static_cast<wxChoice*>(dialog->FindWindow(CSpectrumDlg::kIdY))->SetSelection(y);
        modifyEnabled = dialog->FindWindow(CSpectrumDlg::kIdModifySlopes)->IsEnabled();
        Press(*dialog, CSpectrumDlg::kIdModifySlopes);
        // Field 10 of the model dialog ends up in entry 0 of the document's model. It is read
        // here, while the set-up is still open, so that the value is the typed one and not
        // something computed after OK.
        noiseAfterModify = doc->m_SpectralModel.m_adValues[0];
        return dialog->TransferDataFromWindow() ? static_cast<int>(wxID_OK)
                                                : static_cast<int>(wxID_CANCEL);
    };
    auto* view = dynamic_cast<CReadingView*>(
        OpenSpectrumOfLine(*doc, 0, doc->m_pPositionArray->GetLastIndex(), frame));
    PlotDialogRunnerHook() = nullptr;
    EXPECT_TRUE(modifyEnabled);
    EXPECT_EQ(noiseAfterModify, 2.5);
    ASSERT_NE(view, nullptr) << messages.last();
    EXPECT_EQ(doc->m_SpectrumSettings.m_nSpectrumType, kSpectrumDistanceModel);
    EXPECT_EQ(doc->m_SpectrumSettings.m_nXChannel, x);
    EXPECT_TRUE(view->Core().HasSpectrum()) << messages.last();
    EXPECT_FALSE(view->Core().m_pdModel.empty());
}

// Follows one opening from the offered marks through the fit to the stored settings, the drawn
// image and the status pane.
TEST_F(SpectrumWindow, LineCommandFitsTheModelAndShowsSpectrumModelAndSlopes) {
    CTarvex96Doc* doc = OpenDatabase();
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->m_pPositionArray->GetLastIndex(), kReadings - 1);
    CReadingView* view = OpenSpectrum(*doc, kSpectrumTimeModel);
    ASSERT_NE(view, nullptr) << messages.last();
    // Either direction is accepted, since the order in which the document holds its positions is
    // not what this test is about.
    EXPECT_TRUE(offeredMarks == "( available fiducial no. 1000 - 1199 )" ||
                offeredMarks == "( available fiducial no. 1199 - 1000 )")
        << offeredMarks;
    EXPECT_TRUE(modelButtonEnabled);
    ProfileViewCore& core = view->Core();
    EXPECT_EQ(core.m_bSpectrum, 1);
    // 256 is the smallest power of two that holds the 200 readings (128 is too few), and the
    // spectrum and model arrays have half as many entries, 128.
    EXPECT_EQ(core.m_nDft, 256);
    EXPECT_NE(core.TitleText(*doc).find("NDFT:256"), std::string::npos) << core.TitleText(*doc);
    ASSERT_EQ(core.m_pdSpectrum.size(), 128u);
    ASSERT_EQ(core.m_pdModel.size(), 128u);
    EXPECT_NE(core.m_Slopes.decay[0], 0.0);
    EXPECT_GT(core.m_Slopes.noise, 0.0);
    // The fitted model is the document's and the next document's start.
    EXPECT_EQ(ProcessSpectralModel().m_adValues[2], doc->m_SpectralModel.m_adValues[2]);
    EXPECT_EQ(ProcessSpectrumSettings().m_nSpectrumType, kSpectrumTimeModel);
    // The main window is enabled again once the progress window is gone.
    EXPECT_TRUE(frame->IsEnabled());
    const wxImage image = view->RenderToBitmap().ConvertToImage();
    EXPECT_TRUE(image.IsOk());

    // Hovering over frequency 0.125 (period 8) names it in the date/frequency pane.
    const PlotLayout& L = core.m_layout;
    // 0.125 is exactly 32/256, so it falls on a frequency of the 256-point transform without
    // rounding, and the pane can be compared as text: 1 / 0.125 = 8.
    const int bin = core.BinOf(0.125);
    const wxPoint scroll = view->GetScrollPosition();
    // Layout coordinates count from the origin of the scrolled area, while Hover takes a window
    // position and the scroll offset separately, so the offset is subtracted here and passed
    // alongside.
    core.Hover(L.WorldToDeviceX(bin) - scroll.x,
               L.WorldToDeviceY((L.top + L.bottom) / 2) - scroll.y, scroll.x, scroll.y);
    EXPECT_EQ(core.DateTimeText(*doc), "0.125/8");
}

TEST_F(SpectrumWindow, ProgressWindowHoldsItsOwnerAndStopFitAsksTheFitToEnd) {
    CSpectraModelProgress progress;
    ASSERT_EQ(progress.Create(frame), 1);
    EXPECT_FALSE(frame->IsEnabled());
    EXPECT_EQ(progress.Window()->GetTitle(), "Computing spectrum model");
    EXPECT_FALSE(progress.Window()->FindWindow(CSpectraModelProgress::kIdCancel)->IsShown());
    // Report returns the stop request to its caller: 0 tells the fit to go on, and 1, seen after
    // the button press below, tells it to end.
    EXPECT_EQ(progress.Report(3, 0.123456789), 0);
    EXPECT_EQ(static_cast<wxStaticText*>(
                  progress.Window()->FindWindow(CSpectraModelProgress::kIdIteration))
                  ->GetLabel(),
              "3");
    EXPECT_EQ(
        static_cast<wxStaticText*>(progress.Window()->FindWindow(CSpectraModelProgress::kIdFit))
            ->GetLabel(),
        "0.12346");
    Press(*progress.Window(), CSpectraModelProgress::kIdStopFit);
    EXPECT_EQ(progress.Report(4, 0.1), 1);
    progress.Destroy();
    EXPECT_TRUE(frame->IsEnabled());

    // An owner that was already disabled stays disabled.
    frame->Disable();
    // The owner's earlier state has to be remembered and put back. Simply enabling it on Destroy
    // would pass the first half of this test and fail here.
    CSpectraModelProgress second;
    ASSERT_EQ(second.Create(frame), 1);
    second.Destroy();
    EXPECT_FALSE(frame->IsEnabled());
    // Takes back the test's own Disable, so that the fixture's shutdown finds the frame enabled.
    frame->Enable();
}

// The sections build on each other: the slope drawn by hand changes the document's model, and the
// two sections after it check that this changed model survives. Reordering them changes what is
// tested.
TEST_F(SpectrumWindow, FrequencyRangeAndSlopeToolThroughTheWindowsCommands) {
    CTarvex96Doc* doc = OpenDatabase();
    ASSERT_NE(doc, nullptr);
    CReadingView* view = OpenSpectrum(*doc, kSpectrumTimeModel);
    ASSERT_NE(view, nullptr);
    ProfileViewCore& core = view->Core();

    // The context menu offers both commands in spectrum mode.
    const PlotLayout& L = core.m_layout;
    auto menu = view->ContextMenuAt(L.marginX + 20, L.marginY + 40);
    ASSERT_TRUE(menu);
    EXPECT_NE(menu->FindItem(cmd::kSetFrequencyRange), nullptr);
    EXPECT_NE(menu->FindItem(cmd::kSlopeTool), nullptr);

    // Set Frequency Range: Restore Default shows 0 and 0.5, OK shows the whole spectrum.
    core.m_fFreqMin = 0.1f;
    // A narrower range than the default, 0.1 to 0.3, so that both the restored fields and the
    // values taken over by OK show a real change.
    core.m_fFreqMax = 0.3f;
    wxString shownMin, shownMax;
    PlotDialogRunnerHook() = [&](wxDialog& d) {
        auto* dialog = dynamic_cast<CSetFreqDlg*>(&d);
        if (!dialog) return static_cast<int>(wxID_CANCEL);
        dialog->TransferDataToWindow();
        // Restore only has to change the fields at this point; the core gets the new range after
        // OK, which is why the fields and the core are checked separately.
        Press(*dialog, CSetFreqDlg::kIdRestore);
        shownMin = dialog->MinEdit()->GetValue();
        shownMax = dialog->MaxEdit()->GetValue();
        return dialog->TransferDataFromWindow() ? static_cast<int>(wxID_OK)
                                                : static_cast<int>(wxID_CANCEL);
    };
    Command(view, menu->FindItem(cmd::kSetFrequencyRange)->GetId());
    EXPECT_EQ(shownMin, "0");
    EXPECT_EQ(shownMax, "0.5");
    EXPECT_EQ(core.m_fFreqMin, 0.0f);
    EXPECT_EQ(core.m_fFreqMax, 0.5f);

    // Define Slope: two clicks and "Geology Slope 1" set G1 from the line between them.
    const std::vector<double> modelBefore = core.m_pdModel;
    // Installed before the clicks, because the dialog comes up from within the second one.
    PlotDialogRunnerHook() = [](wxDialog& d) {
        auto* dialog = dynamic_cast<CSlopeType*>(&d);
        if (!dialog) return static_cast<int>(wxID_CANCEL);
        EXPECT_EQ(dialog->List()->GetString(3), "   Time Slope 1");
        // Row 0 is the first geology slope, which is stored in entry 2 of the model's values, the
        // entry checked after the clicks.
        dialog->List()->SetSelection(0);
        return dialog->TransferDataFromWindow() ? static_cast<int>(wxID_OK)
                                                : static_cast<int>(wxID_CANCEL);
    };
    const wxPoint scroll = view->GetScrollPosition();
    // Turns a spectrum bin and a height in plot units into a mouse position. The scroll offset is
    // taken off because a mouse event carries window coordinates.
    const auto click = [&](int bin, double value) {
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        down.m_x = L.WorldToDeviceX(bin) - scroll.x;
        down.m_y = L.WorldToDeviceY(static_cast<std::int32_t>(value)) - scroll.y;
        view->OnLeftDown(down);
    };
    Command(view, cmd::kSlopeTool);
    EXPECT_EQ(view->GetTool(), ViewTool::Slope);
    // The state counts through the tool's steps: 1 waits for the first point, 2 for the second,
    // and 0 means finished, with the tool put away.
    EXPECT_EQ(view->SlopeState(), 1);
    // Heights measured as fractions from the bottom towards the top, which holds whichever way the
    // values run. With bottom 0 and top 1000 they would be 800 and 300.
    const double yHigh = L.bottom + 0.8 * (L.top - L.bottom),
                 yLow = L.bottom + 0.3 * (L.top - L.bottom);
    click(core.BinOf(0.05), yHigh);
    EXPECT_EQ(view->SlopeState(), 2);
    // The second point has a higher frequency and a lower height than the first, so the line
    // between them must have a negative slope.
    click(core.BinOf(0.2), yLow);
    EXPECT_EQ(view->SlopeState(), 0);
    EXPECT_EQ(view->GetTool(), ViewTool::None);
    EXPECT_LT(doc->m_SpectralModel.m_adValues[2], 0.0);  // a falling line
    EXPECT_EQ(core.m_Slopes.decay[0], doc->m_SpectralModel.m_adValues[2]);
    EXPECT_NE(core.m_pdModel, modelBefore);

    // Two clicks at one frequency find no slope and change nothing.
    const TSpectralModel before = doc->m_SpectralModel;
    Command(view, cmd::kSlopeTool);
    click(core.BinOf(0.1), yHigh);
    // The heights differ but the bin is the same, so the horizontal distance is zero and no slope
    // exists. The earlier hook is still in place and would accept row 0 if the dialog came up, so
    // unchanged values show that nothing was stored.
    click(core.BinOf(0.1), yLow);
    EXPECT_EQ(messages.last(), "Can not find slope. Please repeat");
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(doc->m_SpectralModel.m_adValues[i], before.m_adValues[i]);

    // Plot Sensors Setup in spectrum mode is the spectral set-up; "No model" keeps the model.
    bool sawSetup = false;
    PlotDialogRunnerHook() = [&](wxDialog& d) {
        auto* dialog = dynamic_cast<CSpectrumDlg*>(&d);
        if (!dialog) return static_cast<int>(wxID_CANCEL);
        sawSetup = true;
        dialog->TransferDataToWindow();
        EXPECT_TRUE(dialog->FindWindow(CSpectrumDlg::kIdModifySlopes)
                        ->IsEnabled());  // the document's model
        dialog->TypeChoice()->SetSelection(kSpectrumTimeOnly);
        dialog->OnTypeChanged();
        return dialog->TransferDataFromWindow() ? static_cast<int>(wxID_OK)
                                                : static_cast<int>(wxID_CANCEL);
    };
    // Taken from the window's own menu bar and sent to its frame, as a menu pick is.
    auto* childFrame = wxDynamicCast(view->GetFrame(), wxFrame);
    ASSERT_NE(childFrame, nullptr);
    ASSERT_NE(childFrame->GetMenuBar(), nullptr);
    const int setupId = childFrame->GetMenuBar()->FindMenuItem("&Plot", "Plot Sensors S&etup");
    // Also covers a missing item, for which FindMenuItem returns wxNOT_FOUND. The id is then sent
    // as a real pick would be.
    ASSERT_EQ(setupId, cmd::kPlotSensorsSetup);
    wxCommandEvent pick(wxEVT_MENU, setupId);
    childFrame->ProcessWindowEvent(pick);
    EXPECT_TRUE(sawSetup);
    EXPECT_EQ(doc->m_SpectrumSettings.m_nSpectrumType, kSpectrumTimeOnly);
    EXPECT_EQ(core.m_pdSpectrum.size(), 128u);
    EXPECT_EQ(core.m_pdModel.size(), 128u);  // drawn from the document's model values
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(doc->m_SpectralModel.m_adValues[i], before.m_adValues[i]);
}

// Narrows a spectrum in its first set-up, then widens it in the second. The limits offered must
// come from the line and not from the stretch now shown, or a narrowed spectrum could never grow
// again.
TEST_F(SpectrumWindow, ANarrowedSpectrumCanBeWidenedToTheWholeLineAgain) {
    CTarvex96Doc* doc = OpenDatabase();
    ASSERT_NE(doc, nullptr);
    const TPositionArray& positions = *doc->m_pPositionArray;
    const int a = positions.GetMark(0), b = positions.GetMark(positions.GetLastIndex());
    // Sorted because the first position may carry the higher mark. With this database the marks
    // are 1000 and 1199, so the narrowed stretch is 1050 to 1120.
    const int lo = std::min(a, b), hi = std::max(a, b);
    const int channel = MagChannel(*doc);
    const wxString wholeLine = wxString::Format("( available fiducial no. %d - %d )", lo, hi);

    // The map's Line command, narrowed in its set-up to marks lo+50 .. lo+120.
    wxString offered;
    PlotDialogRunnerHook() = [&](wxDialog& d) {
        auto* dialog = dynamic_cast<CSpectrumDlg*>(&d);
        if (!dialog) return static_cast<int>(wxID_CANCEL);
        dialog->TransferDataToWindow();
        offered =
            static_cast<wxStaticText*>(dialog->FindWindow(CSpectrumDlg::kIdAvailable))->GetLabel();
        static_cast<wxListBox*>(dialog->FindWindow(CSpectrumDlg::kIdChannels))
            ->SetSelection(channel);
        dialog->TypeChoice()->SetSelection(kSpectrumTimeOnly);
        dialog->OnTypeChanged();
        dialog->FromEdit()->SetValue(wxString::Format("%d", lo + 50));
        dialog->ToEdit()->SetValue(wxString::Format("%d", lo + 120));
        return dialog->TransferDataFromWindow() ? static_cast<int>(wxID_OK)
                                                : static_cast<int>(wxID_CANCEL);
    };
    // The whole line is passed in; the narrowing comes from the From and To fields alone.
    auto* view =
        dynamic_cast<CReadingView*>(OpenSpectrumOfLine(*doc, 0, positions.GetLastIndex(), frame));
    ASSERT_NE(view, nullptr) << messages.last();
    EXPECT_EQ(offered, wholeLine);
    const ProfileViewCore& core = view->Core();
    // Reads the core afresh on each call, so the same lambda serves before and after the widening.
    auto stretch = [&] {
        // Copied out first: the marks are fields of packed positions, not aligned for a reference.
        const int first = core.m_posFirst.m_nMark, second = core.m_posSecond.m_nMark;
        return std::vector<int>{std::min(first, second), std::max(first, second)};
    };
    EXPECT_EQ(stretch(), (std::vector<int>{lo + 50, lo + 120}));

    // The window's own set-up offers the whole line again, and takes it.
    wxString from, to;
    // Emptied so that the text left by the first dialog cannot satisfy the check below if the
    // second dialog never appears.
    offered.clear();
    PlotDialogRunnerHook() = [&](wxDialog& d) {
        auto* dialog = dynamic_cast<CSpectrumDlg*>(&d);
        if (!dialog) return static_cast<int>(wxID_CANCEL);
        dialog->TransferDataToWindow();
        offered =
            static_cast<wxStaticText*>(dialog->FindWindow(CSpectrumDlg::kIdAvailable))->GetLabel();
        from = dialog->FromEdit()->GetValue();
        to = dialog->ToEdit()->GetValue();
        dialog->FromEdit()->SetValue(wxString::Format("%d", lo));
        dialog->ToEdit()->SetValue(wxString::Format("%d", hi));
        return dialog->TransferDataFromWindow() ? static_cast<int>(wxID_OK)
                                                : static_cast<int>(wxID_CANCEL);
    };
    // The menu event goes to the child frame, so the view is made active first for the command to
    // reach it.
    view->Activate(true);
    auto* childFrame = wxDynamicCast(view->GetFrame(), wxFrame);
    ASSERT_NE(childFrame, nullptr);
    wxCommandEvent pick(wxEVT_MENU,
                        childFrame->GetMenuBar()->FindMenuItem("&Plot", "Plot Sensors S&etup"));
    childFrame->ProcessWindowEvent(pick);
    EXPECT_EQ(offered, wholeLine);
    EXPECT_EQ(from, wxString::Format("%d", lo + 50)) << "it starts from the spectrum shown";
    EXPECT_EQ(to, wxString::Format("%d", lo + 120));
    EXPECT_EQ(stretch(), (std::vector<int>{lo, hi}));
    EXPECT_TRUE(core.HasSpectrum());
}

// Works the dialogs without showing them: fields are set directly and TransferDataFromWindow
// stands for OK, returning false when a value is refused.
TEST(SpectrumDialogs, OutOfRangeValuesAreRefusedAndTheDefaultsRestored) {
    test::ScriptedMessages messages;
    CSetFreqDlg freq(nullptr);
    freq.TransferDataToWindow();
    freq.MinEdit()->ChangeValue("0.4");
    freq.MaxEdit()->ChangeValue("0.3");
    EXPECT_FALSE(freq.TransferDataFromWindow());
    // 0.4 to 0.6 is in ascending order, so this refusal is about the limit and not about the order
    // tested just before.
    freq.MaxEdit()->ChangeValue("0.6");
    EXPECT_FALSE(freq.TransferDataFromWindow());
    freq.MinEdit()->ChangeValue("0.5");  // equal ends: nothing left to draw
    freq.MaxEdit()->ChangeValue("0.5");
    EXPECT_FALSE(freq.TransferDataFromWindow());
    // One message for each of the three refusals. The count must be taken here, before the dialogs
    // below add their own.
    EXPECT_EQ(messages.requests().size(), 3u);
    EXPECT_TRUE(messages.Saw("\"Display Frequency: From\" must be below \"To\""));

    CSpectraModelDlg model(nullptr);
    // Too few points, set in the member and not in the field, so the value passes through the
    // dialog's own loading before it is refused.
    model.m_nLowFreqPoints = 4;
    model.TransferDataToWindow();
    EXPECT_FALSE(model.TransferDataFromWindow());
    Press(model, CSpectraModelDlg::kIdDefaults);
    EXPECT_EQ(model.PointsEdit()->GetValue(), "20");
    EXPECT_EQ(model.TailEdit()->GetValue(), "5");
    // The points field already holds the accepted default of 20, so from here on the tail length
    // alone decides whether the transfer succeeds.
    model.TailEdit()->ChangeValue("0.001");
    EXPECT_FALSE(model.TransferDataFromWindow());
    model.TailEdit()->ChangeValue("30");
    EXPECT_TRUE(model.TransferDataFromWindow());
    EXPECT_EQ(model.m_dTailLength, 30.0);

    CSlopeType slope(nullptr);
    // Clears the selection explicitly, so the refusal does not depend on which row the dialog
    // starts with.
    slope.List()->SetSelection(wxNOT_FOUND);
    EXPECT_FALSE(slope.TransferDataFromWindow());
    EXPECT_EQ(messages.last(), "No Slope Type selected. Please select one");
}

}  // namespace
}  // namespace tarvex
