// The arrows beside the number fields, driven with the real pointer: a click on "+" or "−"
// steps the number the field shows once, a held press repeats and stops on release, and the
// dialog takes the next click. A click that never returns to the event loop (the dialog hangs)
// fails the test through the hang watch. These tests share the display, so they run alone.
#include <algorithm>
#include <functional>
#include <limits>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "export/ui/line_geometry_dlg.h"
#include "kvr/ui/kvr_simulate_pages.h"
#include "model/document/doc_ui.h"
#include "model/ui/spectra_model_dlg.h"
#include "positioning/ui/gps_correction_dlg.h"
#include "positioning/ui/utm_setup_controls.h"
#include "processing/filters/despike_setup.h"
#include "processing/ui/despike_dlg.h"
#include "support/filter_test_document.h"
#include "support/ui/flush_windows.h"
#include "support/ui/hang_watch.h"
#include "views/map/ui/coordinate_mesh_dlg.h"
#include "views/map/ui/smooth_dlg.h"
#include "views/plots/ui/smooth_base_station_dlg.h"

namespace tarvex {
namespace {

using test::HangWatch;

// Lets wx handle events until `done` holds; false when it did not within ten seconds (a
// pointer event that went astray). A hang inside a handler is the hang watch's to catch.
bool HandleEventsUntil(const std::function<bool()>& done) {
    for (int waited = 0; waited < 10000; waited += 5) {
        wxYield();
        if (done()) return true;
        wxMilliSleep(5);
    }
    return false;
}

// The arrows of a field: the spin button nearest to its right in the same row.
wxSpinButton* ArrowsOf(wxWindow& top, wxTextCtrl& field) {
    const wxRect at = field.GetScreenRect();
    wxSpinButton* best = nullptr;
    int bestGap = std::numeric_limits<int>::max();
    std::function<void(wxWindow&)> visit = [&](wxWindow& w) {
        if (auto* arrows = dynamic_cast<wxSpinButton*>(&w)) {
            const wxRect r = arrows->GetScreenRect();
            const int gap = r.GetLeft() - at.GetRight();
            if (gap >= 0 && gap < bestGap && r.GetBottom() >= at.GetTop() &&
                r.GetTop() <= at.GetBottom()) {
                best = arrows;
                bestGap = gap;
            }
        }
        for (wxWindow* child : w.GetChildren()) visit(*child);
    };
    visit(top);
    return best;
}

// The real pointer on one pair of arrows; it goes with the window they are in.
class ArrowPointer {
public:
    ArrowPointer(wxWindow& top, wxSpinButton& arrows) : m_top(top), m_arrows(arrows) {
        m_arrows.Bind(wxEVT_LEFT_UP, &ArrowPointer::OnUp, this);
    }

    // Puts the pointer on "+" (up) or "−" and waits until the display has it there.
    bool MoveOnto(bool up) {
        m_top.Raise();
        const wxRect r = m_arrows.GetScreenRect();
        // GTK lays the two arrows side by side ("−" then "+") in a control wider than high,
        // one above the other ("+" on top) in one higher than wide.
        const bool sideBySide = r.GetWidth() > r.GetHeight();
        const wxPoint target =
            sideBySide
                ? wxPoint(up ? r.GetRight() - r.GetWidth() / 4 : r.GetLeft() + r.GetWidth() / 4,
                          r.GetTop() + r.GetHeight() / 2)
                : wxPoint(r.GetLeft() + r.GetWidth() / 2,
                          up ? r.GetTop() + r.GetHeight() / 4 : r.GetBottom() - r.GetHeight() / 4);
        const wxSize screen = wxGetDisplaySize();
        m_sim.MouseMove(screen.x - 1, screen.y - 1);  // off the arrows, so they see it come in
        m_sim.MouseMove(target);
        return HandleEventsUntil([&] { return wxGetMouseState().GetPosition() == target; });
    }

    // Presses and lets go; true once the arrows have seen the button come up.
    bool Click(bool up) {
        if (!MoveOnto(up)) return false;
        m_ups = 0;
        m_sim.MouseDown();
        m_sim.MouseUp();
        return HandleEventsUntil([&] { return m_ups > 0; });
    }
    void Press(bool up) {
        MoveOnto(up);
        m_ups = 0;
        m_sim.MouseDown();
    }
    bool Release() {
        m_sim.MouseUp();
        return HandleEventsUntil([&] { return m_ups > 0; });
    }

private:
    void OnUp(wxMouseEvent& e) {
        ++m_ups;
        e.Skip();
    }

    wxWindow& m_top;
    wxSpinButton& m_arrows;
    wxUIActionSimulator m_sim;
    int m_ups = 0;
};

long long NumberIn(const wxTextCtrl& field) {
    long long v = 0;
    return field.GetValue().ToLongLong(&v) ? v : std::numeric_limits<long long>::min();
}

// A window with a number field with arrows, and how its number gets there.
struct ArrowCase {
    const char* name;
    std::function<wxWindow*()> open;
    std::function<wxTextCtrl*(wxWindow&)> field;
    std::function<void(wxWindow&, wxTextCtrl&)> show;  // puts the starting number in the field
    long long shown, afterPlus, afterMinus;
};

wxTextCtrl* FieldWithId(wxWindow& top, int id) {
    return dynamic_cast<wxTextCtrl*>(top.FindWindow(id));
}
wxTextCtrl* FieldNamed(wxWindow& top, const char* name) {
    return dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName(name, &top));
}
wxTextCtrl* OnlyField(wxWindow& top) {
    for (wxWindow* child : top.GetChildren())
        if (auto* field = dynamic_cast<wxTextCtrl*>(child)) return field;
    return nullptr;
}
std::function<void(wxWindow&, wxTextCtrl&)> Typed(const char* text) {
    return [text](wxWindow&, wxTextCtrl& field) { field.SetValue(text); };
}

// A panel of a wizard or a sheet, made and shown in a dialog of its own.
wxDialog* InDialog(const std::function<wxWindow*(wxWindow*)>& make) {
    auto* dialog = new wxDialog(nullptr, wxID_ANY, "Arrows");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(make(dialog), 1, wxEXPAND);
    dialog->SetSizerAndFit(sizer);
    return dialog;
}

// The set-up a despike dialog works on, one for each dialog: the set-up times its steps.
struct DespikeHolder {
    test::FilterTestDocument doc{test::Storage::Memory, {std::vector<double>(9, 10000.0)}};
    DespikeSetup setup{&doc, 5.0, 1, 0, 0};
};

std::vector<ArrowCase> ArrowCases(std::list<DespikeHolder>& despike) {
    return {
        {"Despike Setup, Maximum Spike Readings",
         [&] { return new CDespikeDlg(nullptr, despike.emplace_back().setup); },
         [](wxWindow& w) { return FieldWithId(w, CDespikeDlg::ID_MAX_SPIKE_READINGS); },
         [](wxWindow&, wxTextCtrl&) {}, 1, 2, 1},
        {"Despike Setup, a typed count",
         [&] { return new CDespikeDlg(nullptr, despike.emplace_back().setup); },
         [](wxWindow& w) { return FieldWithId(w, CDespikeDlg::ID_MAX_SPIKE_READINGS); },
         Typed("40"), 40, 41, 39},
        {"line smoothing parameter as the dialog shows it",
         [] { return new CSetLineSmooth(nullptr, "Line 1"); },
         [](wxWindow& w) { return FieldNamed(w, "Spline smooth I parameter"); },
         [](wxWindow& w, wxTextCtrl&) { w.TransferDataToWindow(); }, 4, 5, 3},
        {"parameter for all lines", [] { return new CSetParameterDlg(nullptr, false); },
         [](wxWindow& w) { return OnlyField(w); }, Typed("12"), 12, 13, 11},
        // The arrows keep to the range the field reads, whatever the column.
        {"parameter for all lines, a degree below 0",
         [] { return new CSetParameterDlg(nullptr, false); },
         [](wxWindow& w) { return OnlyField(w); }, Typed("-5"), -5, -4, -6},
        {"parameter for all lines, a jump over 40",
         [] { return new CSetParameterDlg(nullptr, true); },
         [](wxWindow& w) { return OnlyField(w); }, Typed("100"), 100, 101, 99},
        {"GPS correction hours past a day",
         [] {
             return new CGpsCorreDlg(nullptr, GpsCorrectionRequest{"gps.txt", 3, 0, 0});
         },
         [](wxWindow& w) { return FieldWithId(w, CGpsCorreDlg::kIdHours); }, Typed("30"), 30, 31,
         29},
        {"time grid step",
         [] {
             TMeshSettings mesh;
             mesh.drawX = 1;
             mesh.autoStepX = 0;
             mesh.stepX = 1000;
             return new CCoordinateMesh(kTimeGridTemplate, nullptr, mesh);
         },
         [](wxWindow& w) { return FieldNamed(w, "Time axis step"); }, Typed("5"), 5, 6, 4},
        {"geometry Line #",
         [] {
             auto* d = new CLineGeometry(nullptr, "Add geometry parameters");
             d->m_bShowLine = 1;
             return d;
         },
         [](wxWindow& w) { return FieldWithId(w, CLineGeometry::kIdLine); }, Typed("7"), 7, 8, 6},
        {"GPS correction hours",
         [] {
             return new CGpsCorreDlg(nullptr, GpsCorrectionRequest{"gps.txt", 3, 0, 0});
         },
         [](wxWindow& w) { return FieldWithId(w, CGpsCorreDlg::kIdHours); }, Typed("-2"), -2, -1,
         -3},
        {"GPS correction seconds",
         [] {
             return new CGpsCorreDlg(nullptr, GpsCorrectionRequest{"gps.txt", 0, 30, 0});
         },
         [](wxWindow& w) { return FieldWithId(w, CGpsCorreDlg::kIdSeconds); }, Typed("17"), 17, 18,
         16},
        {"UTM central meridian",
         [] {
             return InDialog([](wxWindow* parent) {
                 auto* c = new CUtmSetupControls(parent, CUtmSetupControls::Form::Dialog);
                 c->values.choice = 1;
                 c->values.cs.m_dCentralMeridian = -63;
                 c->ShowValues();
                 return c;
             });
         },
         [](wxWindow& w) { return FieldWithId(w, CUtmSetupControls::kIdCentralMeridian); },
         Typed("10"), 10, 11, 9},
        {"KVR synthetic data Header rows",
         [] { return InDialog([](wxWindow* parent) { return new CKvrBaseStationPage(parent); }); },
         [](wxWindow& w) { return FieldWithId(w, 1590); }, Typed("5"), 5, 6, 4},
        {"spectrum model low-frequency points",
         [] {
             auto* d = new CSpectraModelDlg(nullptr);
             d->TransferDataToWindow();
             return d;
         },
         [](wxWindow& w) { return FieldWithId(w, CSpectraModelDlg::kIdPoints); }, Typed("50"), 50,
         51, 49},
        {"spectrum model low-frequency points past a thousand",
         [] {
             auto* d = new CSpectraModelDlg(nullptr);
             d->TransferDataToWindow();
             return d;
         },
         [](wxWindow& w) { return FieldWithId(w, CSpectraModelDlg::kIdPoints); }, Typed("5000"),
         5000, 5001, 4999},
        {"KVR synthetic data Header rows past a thousand",
         [] { return InDialog([](wxWindow* parent) { return new CKvrBaseStationPage(parent); }); },
         [](wxWindow& w) { return FieldWithId(w, 1590); }, Typed("5000"), 5000, 5001, 4999},
        {"spline smoothing degree",
         [] {
             static SplineSmoothingChoice choice;
             choice.degree = 2;
             choice.channels = {1};
             return new CSmoothBaseStationDlg(nullptr, choice, {"Sensor 1"});
         },
         [](wxWindow& w) { return FieldWithId(w, CSmoothBaseStationDlg::ID_DEGREE); }, Typed("4"),
         4, 5, 3},
    };
}

TEST(ArrowClicks, EachClickStepsTheShownNumberOnceAndAHeldPressStopsOnRelease) {
    std::list<DespikeHolder> despike;
    for (const ArrowCase& c : ArrowCases(despike)) {
        SCOPED_TRACE(c.name);
        HangWatch watch(std::string("a click on the arrows of the ") + c.name);
        wxWindow* top = c.open();
        top->Show();
        ASSERT_TRUE(HandleEventsUntil([&] { return top->IsShownOnScreen(); }));
        wxTextCtrl* field = c.field(*top);
        ASSERT_NE(field, nullptr);
        wxSpinButton* arrows = ArrowsOf(*top, *field);
        ASSERT_NE(arrows, nullptr);
        ArrowPointer pointer(*top, *arrows);
        auto shows = [&](long long number) {
            return HandleEventsUntil([&] { return NumberIn(*field) == number; });
        };

        c.show(*top, *field);
        ASSERT_EQ(NumberIn(*field), c.shown);
        ASSERT_TRUE(pointer.Click(true));
        EXPECT_TRUE(shows(c.afterPlus)) << "shows " << field->GetValue();

        field->SetValue(wxString::Format("%lld", c.shown));
        ASSERT_TRUE(pointer.Click(false));
        EXPECT_TRUE(shows(c.afterMinus)) << "shows " << field->GetValue();

        // Held, "+" goes on stepping; let go, it stops, and the next click steps once.
        field->SetValue(wxString::Format("%lld", c.shown));
        pointer.Press(true);
        EXPECT_TRUE(HandleEventsUntil([&] { return NumberIn(*field) >= c.shown + 3; }))
            << "held, shows " << field->GetValue();
        ASSERT_TRUE(pointer.Release());
        wxYield();
        const long long held = NumberIn(*field);
        EXPECT_GE(held, c.shown + 3);
        ASSERT_TRUE(pointer.Click(false));
        EXPECT_TRUE(shows(held - 1)) << "after " << held << " shows " << field->GetValue();

        test::DestroyAndFlush(top);
    }
}

// The time grid's step is greyed while the grid is drawn at the automatic interval: its
// arrows change nothing; once the step is the user's again, a click steps it once.
TEST(ArrowClicks, TheArrowsOfAGreyedFieldChangeNothing) {
    HangWatch watch("a click on the time grid's arrows");
    TMeshSettings mesh;
    mesh.drawX = 1;
    mesh.autoStepX = 1;
    mesh.stepX = 5;
    auto* dialog = new CCoordinateMesh(kTimeGridTemplate, nullptr, mesh);
    dialog->Show();
    ASSERT_TRUE(HandleEventsUntil([&] { return dialog->IsShownOnScreen(); }));
    wxTextCtrl* step = FieldNamed(*dialog, "Time axis step");
    ASSERT_NE(step, nullptr);
    ASSERT_FALSE(step->IsEnabled());
    wxSpinButton* arrows = ArrowsOf(*dialog, *step);
    ASSERT_NE(arrows, nullptr);
    EXPECT_FALSE(arrows->IsEnabled());
    ArrowPointer pointer(*dialog, *arrows);

    // A greyed control takes no pointer: the click is known to be over once the enabled
    // field on the other axis has seen its own.
    pointer.MoveOnto(true);
    wxUIActionSimulator sim;
    sim.MouseClick();
    int fieldClicks = 0;
    dialog->m_stepY->Bind(wxEVT_LEFT_UP, [&](wxMouseEvent& e) {
        ++fieldClicks;
        e.Skip();
    });
    dialog->m_drawY->SetValue(true);
    dialog->m_autoY->SetValue(false);
    dialog->UpdateEnabling();
    ASSERT_TRUE(dialog->m_stepY->IsEnabled());
    sim.MouseMove(dialog->m_stepY->GetScreenRect().GetPosition() + wxPoint(4, 4));
    ASSERT_TRUE(HandleEventsUntil([&] {
        return wxGetMouseState().GetPosition() ==
               dialog->m_stepY->GetScreenRect().GetPosition() + wxPoint(4, 4);
    }));
    sim.MouseClick();
    ASSERT_TRUE(HandleEventsUntil([&] { return fieldClicks > 0; }));
    EXPECT_EQ(step->GetValue(), "5");

    dialog->m_autoX->SetValue(false);
    dialog->UpdateEnabling();
    ASSERT_TRUE(step->IsEnabled());
    ASSERT_TRUE(pointer.Click(true));
    EXPECT_TRUE(HandleEventsUntil([&] { return step->GetValue() != "5"; }));
    EXPECT_EQ(step->GetValue(), "6");
    test::DestroyAndFlush(dialog);
}

}  // namespace
}  // namespace tarvex
