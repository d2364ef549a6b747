/*
 * Makes the cells of a report list editable in place. A left click goes to the list first, then a
 * deferred call opens a text editor, a choice list or a colour chooser according to the column's
 * kind. m_activeEditor tracks the open editor: opening another or scrolling finishes it, and
 * EndSubLabelEdit stores its text and has the window destroyed later. Colour columns read a 32-bit
 * colour through the row's item data, so in a list that has them the item data must be null or
 * point to a living colour.
 */
#include "model/ui/editable_list_ctrl.h"

#include <algorithm>
#include <cassert>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/colordlg.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>

#include "model/ui/in_place_edit.h"
#include "model/ui/in_place_list.h"

namespace tarvex {
namespace {

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// A count of zero or less, or a null array, gives an empty list, so either one clears a column
// set.
std::vector<int> CopyColumns(int count, const int* columns) {
    if (count <= 0 || !columns) return {};
    return std::vector<int>(columns, columns + count);
}

constexpr int kSwatchWidth = 24, kSwatchHeight = 12;

wxBitmap Swatch(std::uint32_t rgb) {
    wxBitmap bitmap(kSwatchWidth, kSwatchHeight);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(*wxBLACK_PEN);
    // wxColour reads the number with red in the lowest byte: 0x0000FF is red and 0xFF0000 blue.
    // GetRGB in ChooseWithDialog returns the same order, so a colour survives the round trip.
    dc.SetBrush(wxBrush(wxColour(static_cast<unsigned long>(rgb))));
    dc.DrawRectangle(0, 0, kSwatchWidth, kSwatchHeight);
    // The bitmap must be released from the drawing context before it is used elsewhere, such as in
    // the image list.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

// colour is the dialog's starting value and its result; cancelling leaves it unchanged.
bool ChooseWithDialog(wxWindow* parent, std::uint32_t& colour) {
    wxColourData data;
    data.SetColour(wxColour(static_cast<unsigned long>(colour)));
    wxColourDialog dialog(parent, &data);
    if (dialog.ShowModal() != wxID_OK) return false;
    colour = static_cast<std::uint32_t>(dialog.GetColourData().GetColour().GetRGB());
    return true;
}

}  // namespace

CMyListCtrl::CMyListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                         long style)
    : wxListCtrl(parent, id, pos, size, style), m_chooseColour(ChooseWithDialog) {
    ClickWindow()->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
        const wxPoint point = e.GetPosition();
        int column = 0;
        if (HitTestEx(point, &column) < 0) return;  // not even the default selection
        e.Skip();                                   // the list's own handling first
        if (IsReadOnlyColumn(column)) return;
        // After the list has taken the click (and the focus), so that the editor keeps it.
        CallAfter([this, point] { OnLButtonDown(point); });
    });
    // A scroll first takes the focus back, which ends an open editor.
    for (wxWindow* w : {static_cast<wxWindow*>(this), ClickWindow()}) {
        // Where ClickWindow is the control itself, these handlers are bound twice; the second run
        // finds no editor left and only skips the event.
        w->Bind(wxEVT_SCROLLWIN_TOP, &CMyListCtrl::EndEditForScroll, this);
        w->Bind(wxEVT_SCROLLWIN_BOTTOM, &CMyListCtrl::EndEditForScroll, this);
        w->Bind(wxEVT_SCROLLWIN_LINEUP, &CMyListCtrl::EndEditForScroll, this);
        w->Bind(wxEVT_SCROLLWIN_LINEDOWN, &CMyListCtrl::EndEditForScroll, this);
        w->Bind(wxEVT_SCROLLWIN_PAGEUP, &CMyListCtrl::EndEditForScroll, this);
        w->Bind(wxEVT_SCROLLWIN_PAGEDOWN, &CMyListCtrl::EndEditForScroll, this);
        w->Bind(wxEVT_SCROLLWIN_THUMBTRACK, &CMyListCtrl::EndEditForScroll, this);
        w->Bind(wxEVT_MOUSEWHEEL, &CMyListCtrl::EndEditForScroll, this);
    }
    Bind(wxEVT_LIST_ITEM_CHECKED, &CMyListCtrl::OnCheckChanged, this);
    Bind(wxEVT_LIST_ITEM_UNCHECKED, &CMyListCtrl::OnCheckChanged, this);
}

// SetImageList, unlike AssignImageList, leaves ownership with the caller, so the swatches are
// deleted here.
CMyListCtrl::~CMyListCtrl() { delete m_swatches; }

wxWindow* CMyListCtrl::ClickWindow() const {
#if defined(__WXMSW__)
    return const_cast<CMyListCtrl*>(this);
#else
    // The generic list draws its rows in an inner child window, which gets the mouse. Its
    // class is private to wx, so it is found among the children by address.
    for (wxWindow* child : GetChildren())
        if (static_cast<const void*>(child) == static_cast<const void*>(m_mainWin)) return child;
    return const_cast<CMyListCtrl*>(this);
#endif
}

void CMyListCtrl::SetReadOnlyColumns(int count, const int* columns) {
    m_readOnlyColumns = CopyColumns(count, columns);
}
void CMyListCtrl::SetComboColumns(int count, const int* columns) {
    m_comboColumns = CopyColumns(count, columns);
}
void CMyListCtrl::SetColorColumns(int count, const int* columns) {
    m_colorColumns = CopyColumns(count, columns);
    // Draws swatches for the rows present now; rows added or recoloured later need another
    // refresh.
    RefreshColourSwatches();
}
void CMyListCtrl::ClearReadOnlyColumns() { m_readOnlyColumns.clear(); }

// ranges holds triples of column, first text and last text, the last included: {2, 0, 3} offers
// texts 0 to 3 in column 2. An incomplete triple at the end is dropped, so a count of 7 keeps 6
// numbers. A null text becomes an empty option, which keeps the later indexes in place.
void CMyListCtrl::SetComboOptions(int textCount, int intCount, const int* ranges,
                                  const char* const* texts) {
    assert(intCount % 3 == 0);
    m_optionRanges.clear();
    m_optionTexts.clear();
    if (ranges && intCount > 0) m_optionRanges.assign(ranges, ranges + intCount - intCount % 3);
    for (int i = 0; texts && i < textCount; ++i)
        m_optionTexts.push_back(wxString::FromUTF8(texts[i] ? texts[i] : ""));
}

bool CMyListCtrl::IsReadOnlyColumn(int column) const { return Contains(m_readOnlyColumns, column); }
bool CMyListCtrl::IsComboColumn(int column) const { return Contains(m_comboColumns, column); }
bool CMyListCtrl::IsColorColumn(int column) const { return Contains(m_colorColumns, column); }

void CMyListCtrl::SetReportStyle() {
    SetSingleStyle(wxLC_REPORT);
    SetSingleStyle(wxLC_EDIT_LABELS, false);
    SetSingleStyle(wxLC_HRULES | wxLC_VRULES);
}

// In report view the row comes from the rectangles of the visible rows and the column from adding
// up widths; a point right of the last column gives -1. Outside report view the list's own test
// answers and the column stays 0.
long CMyListCtrl::HitTestEx(const wxPoint& point, int* column) const {
    if (column) *column = 0;
    int flags = 0;
    const long row = HitTest(point, flags);
    if (!InReportView()) return row;

    const long count = GetItemCount();
    const long top = std::max(0L, GetTopItem());
    // One row more than a full page is tested, to take in a partly visible last row: with top 10
    // and 5 rows a page, rows 10 to 15.
    const long bottom = std::min(top + GetCountPerPage() + 1, count);
    for (long r = top; r < bottom; ++r) {
        wxRect bounds;
        if (!GetItemRect(r, bounds) || !bounds.Contains(point)) continue;
        int left = bounds.x;
        for (int c = 0; c < GetColumnCount(); ++c) {
            const int width = GetColumnWidth(c);
            // Both edges count, so a shared edge belongs to the left column: with widths 50 and 80
            // from x = 0, 50 is column 0 and 51 is column 1.
            if (point.x >= left && point.x <= left + width) {
                if (column) *column = c;
                return r;
            }
            left += width;
        }
    }
    return -1;
}

// Finds the cell's rectangle after bringing it into view, so the call may scroll the list. A
// column no wider than minWidth is refused, but by then the row has already been made visible.
bool CMyListCtrl::CellRect(long row, int column, int minWidth, wxRect& cell) {
    if (row < 0 || row >= GetItemCount()) return false;
    EnsureVisible(row);
    if (column < 0 || column >= GetColumnCount() || GetColumnWidth(column) <= minWidth)
        return false;
    auto cellLeft = [&](wxRect& rowRect) {
        GetItemRect(row, rowRect);
        int left = rowRect.x;
        for (int c = 0; c < column; ++c) left += GetColumnWidth(c);
        return left;
    };
    wxRect rowRect;
    int left = cellLeft(rowRect);
    const int clientWidth = ClickWindow()->GetClientSize().GetWidth();
    if (left < 0 || left > clientWidth) {
        ScrollList(left, 0);
        // The scroll may have moved the row, so its rectangle is measured again.
        left = cellLeft(rowRect);
    }
    cell = wxRect(left, rowRect.y, GetColumnWidth(column), rowRect.height);
    return true;
}

CInPlaceEdit* CMyListCtrl::EditSubLabel(long row, int column) {
    wxRect cell;
    if (!CellRect(row, column, 4, cell)) return nullptr;
    const int clientRight = ClickWindow()->GetClientSize().GetWidth();
    const int left = cell.x + 4;
    // A cell at x 100, 80 wide, gives a box from 104 to 181, unless the window's edge cuts it
    // shorter; the width below is kept at 1 or more.
    const int right = std::min(left + cell.width - 3, clientRight);
    const int top = cell.y - 3;
    const wxRect box(left, top, std::max(right - left, 1), cell.GetBottom() + 1 - top);

    wxListItem info;
    info.SetMask(wxLIST_MASK_FORMAT);
    GetColumn(column, info);
    long align = wxTE_LEFT;
    if (info.GetAlign() == wxLIST_FORMAT_RIGHT) align = wxTE_RIGHT;
    if (info.GetAlign() == wxLIST_FORMAT_CENTRE) align = wxTE_CENTRE;

    // Ends the previous editor before the cell's text is read, so that any text it stores in this
    // same cell is what the new editor starts from.
    FinishActiveEdit();
    auto* edit = new CInPlaceEdit(this, row, column, GetItemText(row, column));
    if (!edit->Create(ClickWindow(), box, align)) {
        delete edit;
        return nullptr;
    }
    m_activeEditor = edit;
    return edit;
}

// Works as EditSubLabel does, but needs a column wider than 9 pixels and passes a height of -1,
// wx's default size, instead of the row's height.
CInPlaceList* CMyListCtrl::ShowInPlaceList(long row, int column,
                                           const std::vector<wxString>& choices, int selected) {
    wxRect cell;
    if (!CellRect(row, column, 9, cell)) return nullptr;
    const int clientRight = ClickWindow()->GetClientSize().GetWidth();
    const int left = cell.x + 4;
    const int right = std::min(cell.GetRight() + 1, clientRight);
    const wxRect box(left, cell.y, std::max(right - left, 1), -1);

    FinishActiveEdit();
    auto* list = new CInPlaceList(this, row, column, choices, selected);
    if (!list->Create(ClickWindow(), box)) {
        delete list;
        return nullptr;
    }
    m_activeEditor = list;
    return list;
}

void CMyListCtrl::FinishActiveEdit() {
    // With no editor open the cast gives null and nothing is finished, so callers need not check
    // first.
    if (auto* editor = dynamic_cast<CInPlaceEditor*>(m_activeEditor)) editor->Finish();
    m_activeEditor = nullptr;
}

// Called when an editor closes. An empty optional leaves the cell as it was, and the row and
// column are checked because the list may have changed during the edit.
void CMyListCtrl::EndSubLabelEdit(wxWindow* editor, long row, int column,
                                  const std::optional<wxString>& text) {
    // Only the tracked editor clears the pointer; a late call for an older one must not drop its
    // successor.
    if (editor == m_activeEditor) m_activeEditor = nullptr;
    // Focus can move while the dialog tears the list down: nothing to store then.
    if (IsBeingDeleted() || editor->IsBeingDeleted()) return;
    if (text && row >= 0 && row < GetItemCount() && column >= 0 && column < GetColumnCount())
        SetItem(row, column, *text);
    editor->Hide();
    // Destruction is deferred because this call may come from one of the editor's own event
    // handlers, which must return before the window goes.
    wxTheApp->ScheduleForDestruction(editor);
}

// The char hook sees keys before the surrounding dialog does, so Enter and Escape end the edit
// instead of pressing the dialog's default button or closing it.
void CMyListCtrl::BindEditorEndKeys(wxWindow* editor, std::function<void(bool cancelled)> finish) {
    editor->Bind(wxEVT_CHAR_HOOK, [this, finish = std::move(finish)](wxKeyEvent& e) {
        switch (e.GetKeyCode()) {
            case WXK_ESCAPE:
            case WXK_RETURN:
            case WXK_NUMPAD_ENTER:
                // finish runs before the focus moves: losing the focus also ends an editor, and
                // Escape might then no longer count as a cancel.
                finish(e.GetKeyCode() == WXK_ESCAPE);
                SetFocus();
                return;
            default:
                e.Skip();
        }
    });
}

void CMyListCtrl::EndEditForScroll(wxEvent& event) {
    // Moving the focus normally ends the edit; the call after it finishes an editor that is still
    // open. The event is skipped so that the list still scrolls.
    if (m_activeEditor) SetFocus();
    FinishActiveEdit();
    event.Skip();
}

void CMyListCtrl::SelectAndFocus(long row) {
    SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                 wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

// Runs after the list has handled the click, so the cell is looked up again in case the list has
// scrolled. A column in several sets is treated as read-only first, then combo, then colour.
void CMyListCtrl::OnLButtonDown(const wxPoint& point) {
    int column = 0;
    const long row = HitTestEx(point, &column);
    if (row < 0 || IsReadOnlyColumn(column)) return;
    if (IsComboColumn(column)) {
        OnComboColumnClick(point);
    } else if (IsColorColumn(column)) {
        OnColorColumnClick(point);
    } else {
        EditSubLabel(row, column);
        SelectAndFocus(row);
    }
}

// Uses the first triple declared for the column; without one the row is only selected.
void CMyListCtrl::OnComboColumnClick(const wxPoint& point) {
    int column = 0;
    const long row = HitTestEx(point, &column);
    if (row < 0) return;
    for (std::size_t i = 0; i + 2 < m_optionRanges.size(); i += 3) {
        if (m_optionRanges[i] != column) continue;
        const wxString cellText = GetItemText(row, column).Left(99);
        const int first = m_optionRanges[i + 1], last = m_optionRanges[i + 2];
        // A range outside the option texts is a mistake of the dialog that declared it.
        assert(first >= 0 && last < static_cast<int>(m_optionTexts.size()));
        std::vector<wxString> choices;
        int selected = 0;
        for (int k = std::max(first, 0); k <= last && k < static_cast<int>(m_optionTexts.size());
             ++k) {
            choices.push_back(m_optionTexts[k]);
            // The index counts within the choices, not all the texts: for the range 4 to 6, a
            // match on text 5 selects 1. Without a match the first choice stays selected.
            if (m_optionTexts[k] == cellText) selected = static_cast<int>(choices.size()) - 1;
        }
        ShowInPlaceList(row, column, choices, selected);
        break;
    }
    SelectAndFocus(row);
}

void CMyListCtrl::OnColorColumnClick(const wxPoint& point) {
    int column = 0;
    const long row = HitTestEx(point, &column);
    if (row < 0) return;
    auto* colour = reinterpret_cast<std::uint32_t*>(GetItemData(row));
    if (!colour) return;
    // The chooser works on a copy, so cancelling leaves the row's colour alone; an accepted colour
    // is written through the item data pointer into the caller's storage.
    std::uint32_t chosen = *colour;
    if (!m_chooseColour || !m_chooseColour(this, chosen)) return;
    *colour = chosen;
    RefreshColourSwatches();
    Refresh();
    Update();
}

void CMyListCtrl::RefreshColourSwatches() {
    if (m_colorColumns.empty()) return;
    if (!m_swatches) {
        m_swatches = new wxImageList(kSwatchWidth, kSwatchHeight, true);
        SetImageList(m_swatches, wxIMAGE_LIST_SMALL);
    }
    // Emptying the image list makes the old image indexes meaningless, so the loop sets the image
    // of every colour cell again. A row has one item data value, so all its colour columns show
    // the same colour.
    m_swatches->RemoveAll();
    for (long row = 0; row < GetItemCount(); ++row) {
        const auto* colour = reinterpret_cast<const std::uint32_t*>(GetItemData(row));
        for (int column : m_colorColumns) {
            if (column < 0 || column >= GetColumnCount()) continue;
            if (!colour) {
                SetItemColumnImage(row, column, -1);
                continue;
            }
            // The swatch is the cell's content: its text is not shown.
            SetItem(row, column, wxEmptyString, m_swatches->Add(Swatch(*colour)));
        }
    }
}

void CMyListCtrl::OnCheckChanged(wxListEvent& event) {
    event.Skip();
    const long row = event.GetIndex();
    if (row < 0 || row >= GetItemCount()) return;
    if (IsItemChecked(row)) {
        SetItemTextColour(row, wxColour(0xFF, 0xFF, 0x00));  // yellow on red
        SetItemBackgroundColour(row, wxColour(0xFF, 0x00, 0x00));
    } else {
        // An unchecked row takes the list's current default colours, not those it had before it
        // was checked.
        SetItemTextColour(row, GetTextColour());
        SetItemBackgroundColour(row, GetBackgroundColour());
    }
}

}  // namespace tarvex
