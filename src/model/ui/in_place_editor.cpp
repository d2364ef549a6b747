/*
 * Ends an edit once, whichever key or event asks first, and hands the list the cell with its text
 * or with none.
 */
#include "model/ui/in_place_editor.h"

#include <optional>

#include "model/ui/editable_list_ctrl.h"

namespace tarvex {

CInPlaceEditor::CInPlaceEditor(CMyListCtrl* list, long row, int column)
    : m_list(list), m_row(row), m_column(column) {}

void CInPlaceEditor::StartEditing() {
    wxWindow& editor = EditorWindow();
    if (wxWindow* dialog = m_list->GetParent()) editor.SetFont(dialog->GetFont());
    m_list->BindEditorEndKeys(&editor, [this](bool cancelled) {
        m_cancelled = m_cancelled || cancelled;
        Finish();
    });
}

void CInPlaceEditor::Finish() {
    if (m_finished) return;
    // Set before the list is called, because a focus loss while the editor closes can call Finish
    // again.
    m_finished = true;
    std::optional<wxString> text;
    if (!m_cancelled) text = EditedText();
    m_list->EndSubLabelEdit(&EditorWindow(), m_row, m_column, text);
}

}  // namespace tarvex
