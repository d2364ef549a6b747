/*
 * Runs a save dialog with an added text field and repeats it until that text parses as a number or
 * the dialog ends without OK. Each round writes the stored interval into the field, asks the
 * toolkit or the test hook for an answer, and parses the text that comes back; the stored interval
 * changes only when parsing succeeds.
 */
#include "positioning/ui/create_path_file_dlg.h"

#include <string>

#include <wx/filename.h>

#include "gui/dialog_helpers.h"
#include "gui/dialog_range.h"
#include "platform/message_box.h"

namespace tarvex {
namespace {

// The interval field's label, by which a refusal names it.
constexpr const char* kIntervalName = "Path inteval, m";

}  // namespace

CCreatePathFileDlg::CCreatePathFileDlg(wxWindow* parent)
    : wxFileDialog(parent, "Save As", wxEmptyString, wxEmptyString,
                   "Data files (*.dat)|*.dat|All Files (*.*)|*.*",
                   wxFD_SAVE | wxFD_OVERWRITE_PROMPT) {}

std::function<int(CCreatePathFileDlg&)>& CCreatePathFileDlg::TestAnswer() {
    static std::function<int(CCreatePathFileDlg&)> answer;
    return answer;
}

int CCreatePathFileDlg::ShowModal() {
    for (;;) {
        // Each round starts from m_dInterval, so a refused text such as "abc" is replaced by the
        // last good number.
        m_strIntervalText = NumberText(m_dInterval);
        int result;
        if (TestAnswer()) {
            result = TestAnswer()(*this);
        } else {
            m_extras = FileDialogExtras();
            m_extras.textLabel = std::string(kIntervalName) + ":";
            m_extras.text = m_strIntervalText;
            SetCustomizeHook(m_extras);
            result = wxFileDialog::ShowModal();
            m_strIntervalText = m_extras.text;
            m_strPathName = GetPath();
        }
        if (result != wxID_OK) return result;
        double value = 0;
        if (ParseDialogNumber(m_strIntervalText, value)) {
            m_dInterval = value;
            return result;
        }
        ShowMessage(std::string("\"") + kIntervalName + "\" must be a number.", MsgIcon::Stop);
        if (TestAnswer()) return wxID_CANCEL;  // a scripted answer would repeat itself
        SetPath(m_strPathName);
    }
}

wxString CCreatePathFileDlg::GetPathWithExtension() const {
    // Only a missing extension is filled in: "line1" becomes "line1.dat", while "line1.txt" stays
    // as typed.
    wxFileName name(m_strPathName);
    if (!name.HasExt()) name.SetExt("dat");
    return name.GetFullPath();
}

}  // namespace tarvex
