/*
 * Invalidates just the changed pane's rectangle, leaving the drawing to the next paint event; a
 * pane with no rectangle is skipped.
 */
#include "app/ui/status_bar_in_turn.h"

namespace tarvex {

StatusBarInTurn::StatusBarInTurn(wxWindow* parent)
    : wxStatusBar(parent, wxID_ANY, wxSTB_DEFAULT_STYLE) {}

void StatusBarInTurn::DoUpdateStatusText(int number) {
    wxRect field;
    if (GetFieldRect(number, field)) RefreshRect(field);
}

}  // namespace tarvex
