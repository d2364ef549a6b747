// "Plot Sensors Setup": the channel list with a colour swatch per entry, several entries
// chosen at once, and "Color..." to change the swatch colour of a single chosen entry.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/vlbox.h>

#include "views/plots/plot_colours.h"

class wxButton;

namespace tarvex {

// One list entry: swatch colour (0x00BBGGRR), name, whether the swatch is shown.
struct ColorListEntry {
    std::int32_t colour = 0;
    std::string name;
    bool showSwatch = true;
};

// The owner-drawn channel list: a line in the entry's colour, then its name.
class CColorListBox : public wxVListBox {
public:
    CColorListBox(wxWindow* parent, wxWindowID id, std::vector<ColorListEntry>* entries);
    void Reload();

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
    wxCoord OnMeasureItem(size_t) const override { return 16; }
    void OnDrawBackground(wxDC&, const wxRect&, size_t) const override {}

private:
    std::vector<ColorListEntry>* m_entries;
};

class CPlotSensSelDlg : public wxDialog {
public:
    // The caller's template is 259 "Plot Sensors Setup". `selection` covers at least
    // entryCount entries; entries beyond the list keep their values.
    CPlotSensSelDlg(wxWindow* parent, int entryCount, const std::vector<std::string>& names,
                    const std::vector<int>& selection, bool plainList = false,
                    const wxString& title = "Plot Sensors Setup");

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    const std::vector<int>& Selection() const { return m_aSelection; }
    const std::vector<ColorListEntry>& Entries() const { return m_entries; }
    CColorListBox* List() const { return m_pList; }
    wxButton* ColorButton() const { return m_pColorButton; }

    // "Color...": with exactly one entry chosen, the colour dialog (or `pick`, in tests)
    // changes that entry's swatch colour and the colour the plots use for it this run.
    void OnColor();
    std::function<bool(wxColour&)> pickColour;

    static const char* const kColourNames[kPlotColourCount];

private:
    void UpdateColorButton();

    int m_nEntryCount;
    std::vector<int> m_aSelection;
    int m_bPlainList;
    PlotColourTable m_aColours;
    std::array<bool, kPlotColourCount> m_abColourPicked{};
    std::vector<ColorListEntry> m_entries;
    CColorListBox* m_pList = nullptr;
    wxButton* m_pColorButton = nullptr;
};

}  // namespace tarvex
