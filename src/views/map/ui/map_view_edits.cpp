// The geometry edits of the map's pop-up menus, run by the headless edit frame with the
// program's dialogs and the map's refreshes.
#include <wx/utils.h>

#include "model/ui/survey_document.h"
#include "views/map/geometry_edits.h"
#include "views/map/ui/delete_confirm_dlgs.h"
#include "views/map/ui/edit_value_dlgs.h"
#include "views/map/ui/map_popup_commands.h"
#include "views/map/ui/map_view.h"

namespace tarvex {
namespace {

wxString Text(const std::string& s) { return wxString::FromUTF8(s); }

// Answers the questions of a geometry edit with modal dialogs. An empty optional means the user
// backed out, so the edit can tell that from an entered zero.
class EditDialogs final : public IEditDialogs {
public:
    explicit EditDialogs(wxWindow* parent) : m_pParent(parent) {}

    std::optional<EditOffset> AskShift(const ShiftRequest& r) override {
        CShiftDlg dialog(m_pParent, Text(r.caption), Text(r.prompt), r.geographic);
        if (!Accepted(dialog)) return std::nullopt;
        return EditOffset{dialog.m_dX, dialog.m_dY};
    }
    std::optional<EditOffset> AskMoveTo(const MoveRequest& r) override {
        // The present position goes in as ready-made text, while the target goes in as numbers
        // that start the dialog's fields.
        CMoveToDlg dialog(m_pParent, Text(r.heading), Text(r.fromX), Text(r.fromY), r.to.x, r.to.y,
                          r.geographic);
        if (!Accepted(dialog)) return std::nullopt;
        return EditOffset{dialog.m_dX, dialog.m_dY};
    }
    std::optional<double> AskDeviation(const DeviationRequest& r) override {
        CDeviateXDialog dialog(m_pParent, Text(r.caption), Text(r.prompt));
        if (!Accepted(dialog)) return std::nullopt;
        return dialog.m_dValue;
    }
    std::optional<EditRotation> AskRotation(const RotationRequest& r) override {
        CRotateDlg dialog(m_pParent, Text(r.caption), r.start.angle, r.start.x, r.start.y);
        if (!Accepted(dialog)) return std::nullopt;
        return EditRotation{dialog.m_dAngle, dialog.m_dX, dialog.m_dY};
    }
    std::optional<EditTwoPoints> AskLineUp() override {
        CIntersectDlg dialog(m_pParent);
        if (!Accepted(dialog)) return std::nullopt;
        return EditTwoPoints{dialog.m_dX1, dialog.m_dY1, dialog.m_dX2, dialog.m_dY2};
    }
    bool ConfirmDeletePosition(const PositionTexts& at) override {
        CDeletePosition dialog(m_pParent, at);
        // Only Yes confirms; No and closing the window both count as a refusal.
        return dialog.ShowModal() == wxID_YES;
    }
    bool ConfirmDeleteLine(const DeleteLineRequest& r) override {
        CDeleteLine dialog(m_pParent, r);
        return dialog.ShowModal() == wxID_YES;
    }

private:
    // OK reads the fields once more: a dialog ended without its OK button (a modal hook)
    // has not read them yet.
    static bool Accepted(wxDialog& dialog) {
        // The order matters: the fields are read only after OK, and fields that cannot be read
        // make the answer count as cancelled.
        return dialog.ShowModal() == wxID_OK && dialog.TransferDataFromWindow();
    }
    wxWindow* m_pParent;
};

// Turns the ending an edit reports into a refresh of the map: a coincidence edit is treated as a
// change of data, every other ending as a change of geometry.
class MapEditRefresh final : public IEditRefresh {
public:
    explicit MapEditRefresh(CTarvex96View& view) : m_view(view) {}
    void AfterEdit(EditEnding ending) override {
        if (ending == EditEnding::Coincidence)
            m_view.OnDataEdited();
        else
            m_view.OnGeometryEdited();
    }

private:
    CTarvex96View& m_view;
};

}  // namespace

ViewCommands<CTarvex96View> CTarvex96View::GeometryEditCommandsOfMap() {
    ViewCommands<CTarvex96View> edits;
    // Each handler captures its command by value, since the loop variable is gone by the time a
    // menu item runs. The items are greyed only in a window without a survey.
    for (MapCommand command : GeometryEditCommands())
        edits.push_back({MenuIdOf(command), [command](CTarvex96View& v) { v.RunEdit(command); },
                         [](CTarvex96View& v) { return v.GetDocument() != nullptr; }});
    return edits;
}

// The dialogs and the refresh live on the stack and the refresh refers to this view, so neither
// may be kept after RunGeometryEdit returns. Without a survey the result is false.
bool CTarvex96View::RunEdit(int command) {
    CTarvex96Doc* doc = GetDocument();
    if (!doc) return false;
    EditDialogs dialogs(GetFrame());
    MapEditRefresh refresh(*this);
    return RunGeometryEdit(command, *doc, dialogs, refresh);
}

}  // namespace tarvex
