// "Noise estimation (compare lines)": a field line and its repeat (control line) from two
// column files; each computation appends the deviation and its inputs to a result list that
// can be saved, loaded and edited.
#pragma once

#include <functional>
#include <string>

#include <wx/dialog.h>

#include "processing/compare/compare_lines.h"

class wxChoice;
class wxListCtrl;
class wxTextCtrl;

namespace tarvex {

class CCompareLinesDlg : public wxDialog {
public:
    CCompareLinesDlg(wxWindow* parent, const CompareLineSource& field,
                     const CompareLineSource& control);

    // Opens the file dialogs; tests replace it. Returns the chosen path or "".
    std::function<std::string(bool save, const std::string& current)> m_chooseFile;

    // The two sides as the fields show them.
    CompareLineSource Field() const { return ReadSide(m_fieldSide); }
    CompareLineSource Control() const { return ReadSide(m_controlSide); }

    void Compute();  // "Compute line deviation"
    void SaveList();
    void LoadList();
    void RemoveAll();
    void RemoveSelected();

    wxListCtrl* m_list = nullptr;

    struct Side {
        wxTextCtrl* file = nullptr;
        wxChoice *coord = nullptr, *data = nullptr, *line = nullptr;
        wxTextCtrl* lineName = nullptr;
    };
    Side m_fieldSide, m_controlSide;

private:
    wxSizer* BuildSide(const char* title, const CompareLineSource& source, Side& side);
    void FillCombos(Side& side, const CompareLineSource& source, bool keepSelections);
    CompareLineSource ReadSide(const Side& side) const;
    void AppendRow(const std::vector<std::string>& cells);
};

}  // namespace tarvex
