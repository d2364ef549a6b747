// The laybacks of survey lines: "Line layback" for the line under the pointer and
// "Individual line laybacks", a table of every undeleted line whose layback cells are
// edited in place.
#pragma once

#include <string>

#include <wx/dialog.h>

class wxStaticText;
class wxTextCtrl;

namespace tarvex {

class CMyListCtrl;
class SurveyDoc;

class CLineLaybackDlg : public wxDialog {
public:
    static constexpr int kIdLine = 1707;
    static constexpr int kIdLayback = 1705;

    explicit CLineLaybackDlg(wxWindow* parent);

    std::string m_strLine;    // the line number shown
    double m_dLayback = 0.0;  // metres, kMinLayback … kMaxLayback

    bool TransferDataToWindow() override;
    // Refuses a negative or unreadable layback with the range message.
    bool TransferDataFromWindow() override;

    wxStaticText* m_line;
    wxTextCtrl* m_layback;
};

class CLineLaybackTableDlg : public wxDialog {
public:
    static constexpr int kIdList = 1350;

    CLineLaybackTableDlg(wxWindow* parent, SurveyDoc* document);

    // Without a document there is nothing to show: the dialog ends at once.
    int ShowModal() override;
    bool TransferDataToWindow() override;
    // Stores every row's layback into its line; a cell that is not a number is named in a
    // message and nothing is stored, the dialog staying open.
    bool TransferDataFromWindow() override;

    CMyListCtrl* m_list;

private:
    SurveyDoc* m_pDocument;
};

// Shows the table for the document; when it is not closed with OK, the lines are put back
// as they were (a cell edited in place has not changed them, but the dialogs that open the
// table rely on this as the one way back).
bool EditLineLaybacks(wxWindow* parent, SurveyDoc& document);

}  // namespace tarvex
