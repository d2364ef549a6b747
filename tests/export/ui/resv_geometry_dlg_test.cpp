/*
 * Drives the resistivity geometry list, and the entry dialog it opens, without a user. The fixture
 * loads a two-line station file into doc; Dialog() builds a list over it, a test changes members
 * if it needs to, and Populate() then fills the rows from doc or from m_aKeep. Marks set in the
 * list reach the document's position selection at once, and OnOkButton checks the typed fields
 * before it publishes the result. The entry dialog runs modally inside OnAdd or ShowModal, so its
 * answer has to be registered with WhenShown beforehand.
 */
#include "export/ui/resv_geometry_dlg.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include "export/ui/line_geometry_dlg.h"
#include "instruments/station/import_430_ascii.h"
#include "model/containers/field_note_array.h"
#include "model/containers/position_array.h"
#include "model/grid/line_array.h"
#include "settings/settings.h"
#include "support/importer_fixture.h"
#include "support/resistivity_survey.h"
#include "support/ui/shown_whole.h"
#include "support/ui/when_shown.h"

namespace tarvex {
namespace {

class ResvGeometryDlg : public ::testing::Test, protected test::ImporterFixture {
protected:
    ResvGeometryDlg() : ImporterFixture("t430-ascii", RegisterT430AsciiImporter) {}
    void SetUp() override {
        doc = LoadDocument(tmp.Write("resistivity.stn", test::ResistivityStationFile()),
                           test::StationLoad(kT430HeaderMapped));
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can
        // dereference doc without checking it again.
        ASSERT_TRUE(doc);
    }
    // An unshown dialog over the survey, filled as on opening.
    std::unique_ptr<CResvGeomtryDlg, void (*)(CResvGeomtryDlg*)> Dialog() {
        // A wxWidgets window is released through Destroy() and not by a plain delete, hence the
        // custom deleter. The dialog is built over *doc, which outlives it because doc belongs to
        // the fixture.
        std::unique_ptr<CResvGeomtryDlg, void (*)(CResvGeomtryDlg*)> d(
            new CResvGeomtryDlg(nullptr, *doc), [](CResvGeomtryDlg* p) { p->Destroy(); });
        // 1.0 lies inside the 0.5 to 10000 that OnOkButton accepts, so tests that leave the field
        // alone can press OK.
        d->m_dSampleInterval = 1.0;
        return d;
    }
    static int ItemOf(CResvGeomtryDlg& d, const wxString& label) {
        // The search starts at the top and returns the first row whose label matches, or -1 when
        // there is none, so callers check the result.
        return static_cast<int>(d.list()->FindItem(-1, label));
    }
    static void Select(CResvGeomtryDlg& d, int item) {
        d.list()->SetItemState(item, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
    std::unique_ptr<SurveyDoc> doc;
};

TEST_F(ResvGeometryDlg, ListsTheLinesAndMarksSelectTheirPositions) {
    auto d = Dialog();
    d->Populate();
    wxListCtrl* list = d->list();
    ASSERT_EQ(2, list->GetItemCount());
    ASSERT_EQ(7, list->GetColumnCount());
    // Sorted by time: line 1 first.
    EXPECT_EQ(" Line#1", list->GetItemText(0));
    EXPECT_EQ(" ", list->GetItemText(0, 1));
    EXPECT_EQ("1.000", list->GetItemText(0, 2));
    EXPECT_EQ("1.000", list->GetItemText(0, 6));
    EXPECT_FALSE(d->FindWindow(CResvGeomtryDlg::kIdEdit)->IsEnabled());
    // The log10 box is hidden when the dialog is built this way; the plot menu commands are what
    // bring it into view.
    EXPECT_FALSE(d->FindWindow(CResvGeomtryDlg::kIdLog10)->IsShown());

    Select(*d, 1);
    d->OnMark(1);
    EXPECT_EQ("*", list->GetItemText(1, 1));
    const int first = doc->m_pLineArray->GetFirstIndex(1),
              last = doc->m_pLineArray->GetLastIndex(1);
    // GetLastIndex is inclusive. The selection is checked before OK, because OnMark writes through
    // to the document straight away.
    for (int p = first; p <= last; ++p) EXPECT_TRUE(doc->m_pPositionArray->IsSelected(p));
    // Takes no row argument: it acts on item 1, which is still selected from the step above.
    d->OnDoubleClick();
    EXPECT_EQ(" ", list->GetItemText(1, 1));
    EXPECT_FALSE(doc->m_pPositionArray->IsSelected(first));
    d->OnToggleAll();
    EXPECT_EQ("*", list->GetItemText(0, 1));
    ASSERT_TRUE(d->OnOkButton());
    EXPECT_EQ(wxID_OK, d->GetReturnCode());
    EXPECT_EQ((std::vector<int>{0, 1}), d->m_choice.notes);
}

TEST_F(ResvGeometryDlg, OkRefusesASampleIntervalOutOfRange) {
    auto d = Dialog();
    d->Populate();
    // ChangeValue sends no text event, so the refusal shows that OnOkButton reads the control
    // itself. 0.25 is below the lower limit of 0.5.
    static_cast<wxTextCtrl*>(d->FindWindow(CResvGeomtryDlg::kIdSampleInterval))
        ->ChangeValue("0.25");
    EXPECT_FALSE(d->OnOkButton());
    EXPECT_EQ("\"Sample Interval,s\" must be a number from 0.5 to 10000.", messages.last());
    static_cast<wxTextCtrl*>(d->FindWindow(CResvGeomtryDlg::kIdSampleInterval))->ChangeValue("2.5");
    // The same dialog accepts 2.5 after the refusal, so a failed OK must leave it usable.
    ASSERT_TRUE(d->OnOkButton());
    EXPECT_DOUBLE_EQ(2.5, d->m_dSampleInterval);
}

TEST_F(ResvGeometryDlg, KeptRowsComeBackWithTheirMarksAndUnsavedEdits) {
    std::vector<TGeometryRow> kept;
    {
        auto d = Dialog();
        // With m_bFreeRows at 0 the rows are still in m_aKeep after OK, ready for the next dialog.
        d->m_bFreeRows = 0;
        // With m_bSelectPositions at 0 a mark stays in the list, which is why position 0 is found
        // unselected below although row 0 was marked.
        d->m_bSelectPositions = 0;
        d->Populate();
        Select(*d, 0);
        d->OnMark(1);
        ASSERT_TRUE(d->OnOkButton());
        // Moved out before the closing brace, where the dialog that owns the rows is destroyed.
        kept = std::move(d->m_aKeep);
    }
    ASSERT_EQ(2u, kept.size());
    EXPECT_FALSE(doc->m_pPositionArray->IsSelected(0));
    auto d = Dialog();
    d->m_aKeep = std::move(kept);
    d->Populate();
    // Populate takes the kept rows over and leaves m_aKeep empty; row 0 still carries its mark.
    EXPECT_TRUE(d->m_aKeep.empty());
    ASSERT_EQ(2, d->list()->GetItemCount());
    EXPECT_EQ("*", d->list()->GetItemText(0, 1));
    EXPECT_EQ(" ", d->list()->GetItemText(1, 1));
}

TEST_F(ResvGeometryDlg, AddTakesTheLineNumberFromTheEntryDialog) {
    auto d = Dialog();
    d->Populate();
    test::WhenShown<CLineGeometry>([](CLineGeometry& entry) {
        EXPECT_EQ("Add geometry parameters", entry.GetTitle());
        EXPECT_TRUE(entry.FindWindow(CLineGeometry::kIdLine)->IsShown());
        static_cast<wxTextCtrl*>(entry.FindWindow(CLineGeometry::kIdP))->ChangeValue("2");
        static_cast<wxTextCtrl*>(entry.FindWindow(CLineGeometry::kIdS))->ChangeValue("4");
        static_cast<wxTextCtrl*>(entry.FindWindow(CLineGeometry::kIdC))->ChangeValue("2");
        static_cast<wxTextCtrl*>(entry.FindWindow(CLineGeometry::kIdLine))->ChangeValue("2");
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        entry.ProcessWindowEvent(ok);
    });
    // Blocks in the entry's modal loop until the callback above has sent OK.
    d->OnAdd();
    ASSERT_EQ(3, d->list()->GetItemCount());
    EXPECT_EQ("Warning: Multiple positions.", messages.last());
    const int added = ItemOf(*d, " Line#2 (multiple)");
    ASSERT_GE(added, 0);
    EXPECT_EQ(2, static_cast<int>(
                     std::count_if(d->model().rows().begin(), d->model().rows().end(),
                                   [](const TGeometryRow& r) { return r.lineNumber == 2; })));
    // Deleting asks first; the answer No keeps the row.
    Select(*d, added);
    // Queued first, because the question is asked and answered inside OnDelete.
    messages.Answer(MsgAnswer::No);
    d->OnDelete();
    EXPECT_EQ(3, d->list()->GetItemCount());
    EXPECT_EQ("Are you sure delete geometry for lines:  2", messages.last());
}

// The entry's note is set as the entry opens: the entry is fitted to it, last word and all.
TEST(LineGeometryEntry, ShowsItsWholeNote) {
    CLineGeometry entry(nullptr, "Add geometry parameters");
    entry.m_strWarning = "Note: Operator offset is auto correcred for QLX!";
    // A placeholder that fails the comparison below with a readable text if the callback does not
    // run.
    std::vector<std::string> cut = {"the entry never opened"};
    wxRect note, inside;
    test::WhenShown<CLineGeometry>([&](CLineGeometry& shown) {
        cut = test::CutLabels(shown);
        note = shown.FindWindow(CLineGeometry::kIdWarning)->GetRect();
        // The note's rectangle is relative to its parent, and a wxRect made from a size starts at
        // 0,0, so both use client coordinates.
        inside = wxRect(shown.GetClientSize());
        shown.EndModal(wxID_CANCEL);
    });
    entry.ShowModal();
    EXPECT_EQ(cut, std::vector<std::string>{});
    EXPECT_TRUE(inside.Contains(note))
        << "the note ends at " << note.GetRight() << ", the entry at " << inside.GetRight();
}

// A dipole of no length (or a negative one) is refused as it is entered: the entry stays
// open, names the field, and the list keeps what it had.
TEST_F(ResvGeometryDlg, AddRefusesADipoleOfNoLength) {
    // "0" passes the field's own range of 0 to 10000000 and fails the later dipole check, while
    // "-1" already fails the range. With both at "0", P is the one named.
    const struct {
        const char* p;
        const char* c;
        const char* message;
    } cases[] = {
        {"0", "2", "\"P, m\" (receiver dipole) must be above 0 m and at most 10000000 m."},
        {"2", "0", "\"C, m\" (transmitter dipole) must be above 0 m and at most 10000000 m."},
        {"0", "0", "\"P, m\" (receiver dipole) must be above 0 m and at most 10000000 m."},
        {"-1", "2", "\"P, m\" must be a number from 0 to 10000000."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("P ") + c.p + ", C " + c.c);
        messages.Clear();
        auto d = Dialog();
        d->Populate();
        bool stayedOpen = false;
        test::WhenShown<CLineGeometry>([&](CLineGeometry& entry) {
            static_cast<wxTextCtrl*>(entry.FindWindow(CLineGeometry::kIdP))->ChangeValue(c.p);
            static_cast<wxTextCtrl*>(entry.FindWindow(CLineGeometry::kIdS))->ChangeValue("4");
            static_cast<wxTextCtrl*>(entry.FindWindow(CLineGeometry::kIdC))->ChangeValue(c.c);
            static_cast<wxTextCtrl*>(entry.FindWindow(CLineGeometry::kIdLine))->ChangeValue("2");
            wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
            entry.ProcessWindowEvent(ok);
            // Read before EndModal, which would make the answer false whatever OK had done.
            stayedOpen = entry.IsModal();
            entry.EndModal(wxID_CANCEL);
        });
        d->OnAdd();
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(c.message, messages.last());
        EXPECT_EQ(2, d->list()->GetItemCount());
    }
}

}  // namespace
}  // namespace tarvex
