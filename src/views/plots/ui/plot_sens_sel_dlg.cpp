/*
 * Lets the user choose channels from an owner-drawn list and recolour their swatches. The dialog
 * works on its own copies of the selection and the colour table, and the list box draws from the
 * dialog's entry vector through a pointer. Opening the dialog fills the list and applies the
 * selection, and picking a colour changes the copies and repaints. Only the transfer back on OK
 * reads the selection and writes picked colours to the shared table, so Cancel drops both.
 */
#include "views/plots/ui/plot_sens_sel_dlg.h"

#include <algorithm>
#include <cstdio>

#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "model/view_state/plot_sensor_colours.h"
#include "views/map/ui/map_scene_painter.h"

namespace tarvex {

namespace {
constexpr int kListId = 1244;
constexpr int kColorButtonId = 1480;
}  // namespace

// Suffixes for channel names, indexed by entry number modulo the colour count, so entries that
// share a swatch slot share a word: with 16 colours, entries 0 and 16 both end in "(red)".
const char* const CPlotSensSelDlg::kColourNames[kPlotColourCount] = {
    " (red)",         " (blue)",         " (green)",
    " (pink)",        " (yellow)",       " (white)",
    " (dark blue)",   " (dark green)",   " (dark green blue)",
    " (dark purple)", " (medium green)", " (gray)",
    " (light gray)",  " (purple)",       " (normal blue)",
    " (normal green)"};

// The vector is borrowed, not copied, so it must outlive the list. The list has no rows until
// Reload sets the item count, and Reload must run again whenever the vector's length changes.
CColorListBox::CColorListBox(wxWindow* parent, wxWindowID id, std::vector<ColorListEntry>* entries)
    : wxVListBox(parent, id, wxDefaultPosition, wxSize(300, 200), wxLB_MULTIPLE | wxBORDER_SUNKEN),
      m_entries(entries) {
    SetBackgroundColour(*wxWHITE);
}

void CColorListBox::Reload() {
    SetItemCount(m_entries->size());
    RefreshAll();
}

void CColorListBox::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const {
    if (n >= m_entries->size()) return;
    const ColorListEntry& e = (*m_entries)[n];
    dc.SetPen(*wxWHITE_PEN);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(rect);
    const int middle = rect.y + rect.height / 2;
    int textX = 8;
    if (e.showSwatch) {
        // The line spans 5 to 55 pixels into the row and the text starts at 63, so the highlight
        // box, which begins 2 pixels before the text, leaves the swatch visible on a selected row.
        dc.SetPen(wxPen(ColourFromColorref(e.colour), 2));
        dc.DrawLine(rect.x + 5, middle, rect.x + 55, middle);
        textX = rect.x + 63;
    }
    const bool selected = IsSelected(n);
    const wxColour fill = selected ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT) : *wxWHITE;
    dc.SetPen(wxPen(fill));
    dc.SetBrush(wxBrush(fill));
    // GetRight is the last pixel inside the row, hence the +1. For a row at x 0 that is 300 wide
    // with text at 63, the width is 299 - 61 + 1 = 239, covering pixels 61 to 299.
    dc.DrawRectangle(textX - 2, rect.y, rect.GetRight() - (textX - 2) + 1, rect.height);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(selected ? *wxWHITE : *wxBLACK);
    const wxString text = wxString::FromUTF8(e.name);
    const int h = dc.GetTextExtent(text).y;
    dc.DrawText(text, textX, rect.y + (rect.height - h) / 2);
}

CPlotSensSelDlg::CPlotSensSelDlg(wxWindow* parent, int entryCount,
                                 const std::vector<std::string>& names,
                                 const std::vector<int>& selection, bool plainList,
                                 const wxString& title)
    : wxDialog(parent, wxID_ANY, title),
      m_nEntryCount(std::clamp(entryCount, 0, 1544)),
      m_aSelection(selection),
      m_bPlainList(plainList ? 1 : 0),
      m_aColours(ProfileViewColours()) {
    // A short selection is padded with 0, not chosen, because both transfers index it for every
    // entry. A longer one is never cut.
    if (m_aSelection.size() < static_cast<std::size_t>(m_nEntryCount))
        m_aSelection.resize(static_cast<std::size_t>(m_nEntryCount), 0);
    for (int i = 0; i < m_nEntryCount; ++i) {
        ColorListEntry e;
        e.name =
            static_cast<std::size_t>(i) < names.size() ? names[static_cast<std::size_t>(i)] : "";
        e.showSwatch = !m_bPlainList;
        if (e.showSwatch) {
            e.colour = ChannelColour(m_aColours, i);
            e.name += kColourNames[i % kPlotColourCount];
        }
        m_entries.push_back(e);
    }

    auto* top = new wxBoxSizer(wxVERTICAL);
    m_pList = new CColorListBox(this, kListId, &m_entries);
    top->Add(m_pList, 1, wxEXPAND | wxALL, 8);
    top->Add(new wxStaticText(this, wxID_ANY, "Use Ctrl Key and Mouse to Select Multiple Sensors"),
             0, wxLEFT | wxRIGHT, 8);
    top->Add(new wxStaticText(this, wxID_ANY, "*** Only One Sensor Allowed for 2D/3D Plot ***"), 0,
             wxLEFT | wxRIGHT | wxTOP, 8);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_pColorButton = new wxButton(this, kColorButtonId, "Color...");
    buttons->Add(m_pColorButton, 0, wxRIGHT, 8);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
    top->Add(buttons, 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    m_pList->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { UpdateColorButton(); });
    m_pColorButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnColor(); });
}

bool CPlotSensSelDlg::TransferDataToWindow() {
    // Must come before the Select calls: until the item count is set there are no rows to select.
    m_pList->Reload();
    for (int i = 0; i < m_nEntryCount; ++i)
        m_pList->Select(static_cast<std::size_t>(i),
                        m_aSelection[static_cast<std::size_t>(i)] == 1);
    // Selecting rows from code sends no list event, so the button state has to be updated by hand.
    UpdateColorButton();
    return true;
}

bool CPlotSensSelDlg::TransferDataFromWindow() {
    for (int i = 0; i < m_nEntryCount; ++i)
        m_aSelection[static_cast<std::size_t>(i)] =
            m_pList->IsSelected(static_cast<std::size_t>(i)) ? 1 : 0;
    // Colours picked take effect with OK only, like the selection.
    for (std::size_t i = 0; i < m_abColourPicked.size(); ++i)
        if (m_abColourPicked[i]) g_aSensorColours[i] = m_aColours[i];
    return true;
}

void CPlotSensSelDlg::UpdateColorButton() {
    m_pColorButton->Enable(m_pList->GetSelectedCount() == 1);
}

void CPlotSensSelDlg::OnColor() {
    if (m_pList->GetSelectedCount() != 1) return;
    unsigned long cookie = 0;
    const int chosen = m_pList->GetFirstSelected(cookie);
    if (chosen < 0 || chosen >= m_nEntryCount) return;
    // Colours repeat along the list, so a pick belongs to a slot and not to one channel: with 16
    // colours, entry 18 uses slot 2.
    const std::size_t swatch = static_cast<std::size_t>(chosen % kPlotColourCount);
    wxColour colour = ColourFromColorref(m_aColours[swatch]);
    bool ok = false;
    if (pickColour) {
        ok = pickColour(colour);
    } else {
        wxColourData data;
        data.SetColour(colour);
        wxColourDialog dialog(this, &data);
        ok = dialog.ShowModal() == wxID_OK;
        if (ok) colour = dialog.GetColourData().GetColour();
    }
    if (!ok) return;
    const std::int32_t value = ColorrefFromColour(colour);
    std::fprintf(stderr, "Now: %lx\n", static_cast<unsigned long>(value));
    m_aColours[swatch] = value;
    // Only flagged slots are copied to the shared table on OK; the others keep whatever that table
    // holds.
    m_abColourPicked[swatch] = true;
    // Repaints every entry of the slot: with 16 colours, slot 2 covers entries 2, 18, 34 and so
    // on.
    for (std::size_t i = swatch; i < m_entries.size(); i += kPlotColourCount)
        m_entries[i].colour = value;
    m_pList->RefreshAll();
}

}  // namespace tarvex
