// A map window opened on a generated survey through the program's open path, with the
// pop-up menus a right click builds (their commands sent to the canvas, where the menu
// delivers them) and the menu bar's items after an update pass.
#pragma once

#include <memory>
#include <vector>

#include <wx/mdi.h>
#include <wx/menu.h>

#include "../../plots/profile_test_doc.h"
#include "model/containers/position_array.h"
#include "model/view_state/plot_state.h"
#include "support/ui/program_fixture.h"
#include "views/map/map_status_text.h"
#include "views/map/ui/map_view.h"
#include "views/plots/ui/reading_view.h"

namespace tarvex {

class MapCommands : public test::ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        test::ResetPlotState();
        MapHoverState() = MapHover{};
    }
    void TearDown() override {
        PlotDialogRunnerHook() = nullptr;
        test::ResetPlotState();
        MapHoverState() = MapHover{};
        ProgramFixture::TearDown();
    }
    CTarvex96View* MapOf(CTarvex96Doc* doc) {
        auto* view = doc ? dynamic_cast<CTarvex96View*>(doc->GetFirstView()) : nullptr;
        if (view) {
            child = Activate(view);
            view->GetFrame()->SetSize(900, 700);
            wxYield();
            view->FitInWindow();
        }
        return view;
    }
    // The client point of position i.
    wxPoint ClientOf(CTarvex96View* view, int i) {
        const TIntPoint p = view->GetDocument()->m_pPositionArray->GetPoint(i);
        const DevicePoint d = view->Transform().ToDevice(p.x, p.y);
        return wxPoint(d.x, d.y) - view->GetScrollPosition();
    }
    // Right click at the point, then the menu's item with that text, as the pop-up sends it.
    bool Choose(CTarvex96View* view, wxPoint at, const wxString& text) {
        std::unique_ptr<wxMenu> menu = view->ContextMenuAt(at.x, at.y);
        if (!menu) return false;
        const int id = menu->FindItem(text);
        if (id == wxNOT_FOUND) return false;
        menu->UpdateUI(view->GetCanvas()->GetEventHandler());
        if (!menu->IsEnabled(id)) return false;
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(menu.get());
        return view->GetCanvas()->ProcessWindowEvent(event);
    }
    template <typename View>
    std::vector<View*> ViewsOf(CTarvex96Doc* doc) {
        std::vector<View*> views;
        for (wxView* v : doc->GetViewsVector())
            if (auto* view = dynamic_cast<View*>(v)) views.push_back(view);
        return views;
    }
    wxMenuItem* BarItem(int id, wxMenu** menu = nullptr) {
        wxMenuBar* bar = child->GetMenuBar();
        for (std::size_t i = 0; i < bar->GetMenuCount(); ++i)
            bar->GetMenu(i)->UpdateUI(child->GetEventHandler());
        return bar->FindItem(id, menu);
    }

    // The status pane's text with the pointer over the client point.
    wxString PaneAt(CTarvex96View* view, wxPoint at, int pane) {
        wxMouseEvent move(wxEVT_MOTION);
        move.SetPosition(at);
        move.SetEventObject(view->GetCanvas());
        view->GetCanvas()->GetEventHandler()->ProcessEvent(move);
        wxString text;
        view->StatusPaneText(pane, text);
        return text;
    }

    wxMDIChildFrame* child = nullptr;
};

}  // namespace tarvex
