/*
 * Extends a window's menu bar in place: four menus are added and two existing ones, Scale and
 * File, gain items if they are present. Positions are found by title, so the result depends on the
 * menus already in the bar.
 */
#include "views/plots/ui/profile_menus.h"

#include <wx/menu.h>

#include "views/plots/ui/plot_command_ids.h"

namespace tarvex {

namespace {

// FindMenu ignores the ampersands when it compares titles, so a mnemonic that differs still
// matches.
wxMenu* MenuTitled(wxMenuBar& bar, const wxString& title) {
    const int at = bar.FindMenu(title);
    return at == wxNOT_FOUND ? nullptr : bar.GetMenu(static_cast<std::size_t>(at));
}

void InsertBefore(wxMenuBar& bar, wxMenu* menu, const wxString& title, const wxString& before) {
    const int at = bar.FindMenu(before);
    if (at == wxNOT_FOUND)
        bar.Append(menu, title);
    else
        bar.Insert(static_cast<std::size_t>(at), menu, title);
}

}  // namespace

void AddProfileMenus(wxMenuBar& bar) {
    // The Plot menu marks a bar that was already extended; a second call adds nothing.
    if (bar.FindMenu("&Plot") != wxNOT_FOUND) return;

    auto* edit = new wxMenu;
    edit->Append(cmd::kEditUndo, "&Undo");
    edit->Append(cmd::kEditOffset, "&Offset");
    InsertBefore(bar, edit, "&Edit", "&View");

    auto* plot = new wxMenu;
    plot->AppendCheckItem(cmd::kPlotAllSensors, "Plot &All Sensors");
    plot->Append(cmd::kPlotSensorsSetup, "Plot Sensors S&etup");
    // Each insertion lands directly before Help, so the calling order is the final order: File,
    // View, Help becomes File, Edit, View, Plot, Filter, Window, Help.
    InsertBefore(bar, plot, "&Plot", "&Help");

    auto* filter = new wxMenu;
    filter->AppendCheckItem(cmd::kRangeDespike, "&Range Despike");
    filter->Append(cmd::kSmoothSpline, "Smooth readings with spline...");
    filter->Append(cmd::kScaleChannel, "&Scale selected channel...");
    InsertBefore(bar, filter, "F&ilter", "&Help");

    auto* window = new wxMenu;
    window->Append(cmd::kNewWindow, "&New Window");
    window->Append(cmd::kViewMapWindow, "&View Map Window");
    InsertBefore(bar, window, "&Window", "&Help");

    if (wxMenu* scale = MenuTitled(bar, "S&cale")) {
        scale->AppendSeparator();
        scale->Append(cmd::kSetMinMaxField, "&Set Min and Max Field");
        scale->Append(cmd::kGridLines, "Grid lines...");
    }
    if (wxMenu* file = MenuTitled(bar, "&File")) {
        for (std::size_t i = 0; i < file->GetMenuItemCount(); ++i)
            if (file->FindItemByPosition(i)->GetId() == cmd::kFilePrint) {
                // Print at position 4 puts the preview at 5.
                file->Insert(i + 1, cmd::kPrintPreview, "Print Pre&view");
                break;
            }
    }
}

}  // namespace tarvex
