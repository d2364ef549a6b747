// A report list whose cells the user edits in place: a click on a cell opens an edit box
// (CInPlaceEdit) or a drop-down list (CInPlaceList) over it, or for colour columns the
// colour chooser. Columns are declared read-only, drop-down or colour columns; the rest are
// free text. When an editor closes, its text goes into the cell (Escape keeps the old one).
// Owners fill it with the ordinary wxListCtrl calls and read the cell texts back.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <wx/listctrl.h>

class wxImageList;

namespace tarvex {

class CInPlaceEdit;
class CInPlaceList;

class CMyListCtrl : public wxListCtrl {
public:
    // Window id of the in-place editors.
    static constexpr int kEditorId = 1000;

    CMyListCtrl(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxLC_REPORT);
    ~CMyListCtrl() override;

    // Each replaces only its own list with a copy of the given columns.
    void SetReadOnlyColumns(int count, const int* columns);
    void SetComboColumns(int count, const int* columns);
    void SetColorColumns(int count, const int* columns);
    void ClearReadOnlyColumns();
    // ranges: intCount ints, triples {column, first option, last option} into texts.
    void SetComboOptions(int textCount, int intCount, const int* ranges, const char* const* texts);

    // Row under the point (in the coordinates of ClickWindow()) or -1; *column gets the
    // column (0 when there is no row).
    long HitTestEx(const wxPoint& point, int* column) const;
    CInPlaceEdit* EditSubLabel(long row, int column);
    CInPlaceList* ShowInPlaceList(long row, int column, const std::vector<wxString>& choices,
                                  int selected);
    // Report view with full-row selection and grid lines, no label editing.
    void SetReportStyle();

    // The window that receives the list's mouse events and hosts the editors.
    wxWindow* ClickWindow() const;
    // The editor that is open, if any.
    wxWindow* ActiveEditor() const { return m_activeEditor; }

    // Shows each colour cell (a row whose item data points to a 0x00BBGGRR colour) as a
    // swatch instead of text. Call after setting the item data of new rows.
    void RefreshColourSwatches();

    // How a colour is chosen; the default shows wxColourDialog. Returns false on Cancel.
    using ColourChooser = std::function<bool(wxWindow* parent, std::uint32_t& colour)>;
    void SetColourChooser(ColourChooser chooser) { m_chooseColour = std::move(chooser); }

    // Called by the editors when they close: text, or nothing when the edit was cancelled.
    // Stores the text and disposes of the editor.
    void EndSubLabelEdit(wxWindow* editor, long row, int column,
                         const std::optional<wxString>& text);

    // Enter ends an editor's edit and Escape cancels it, the same in every kind of cell;
    // `finish` receives whether the edit was cancelled.
    void BindEditorEndKeys(wxWindow* editor, std::function<void(bool cancelled)> finish);

    // What a click at the point does (also run by the left-button handler).
    void OnLButtonDown(const wxPoint& point);

private:
    bool IsReadOnlyColumn(int column) const;
    bool IsComboColumn(int column) const;
    bool IsColorColumn(int column) const;
    void OnComboColumnClick(const wxPoint& point);
    void OnColorColumnClick(const wxPoint& point);
    void SelectAndFocus(long row);
    // Geometry shared by both editors; false when the column cannot take an editor.
    bool CellRect(long row, int column, int minWidth, wxRect& cell);
    void FinishActiveEdit();
    void EndEditForScroll(wxEvent& event);
    void OnCheckChanged(wxListEvent& event);

    std::vector<int> m_readOnlyColumns;
    std::vector<int> m_comboColumns;
    std::vector<int> m_colorColumns;
    std::vector<wxString> m_optionTexts;
    std::vector<int> m_optionRanges;
    wxWindow* m_activeEditor = nullptr;
    wxImageList* m_swatches = nullptr;
    ColourChooser m_chooseColour;
};

}  // namespace tarvex
