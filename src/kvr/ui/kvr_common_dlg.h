// "Common KVR Parameters": everything one KVR tool run needs (the database, the listing,
// the lines, which KVR field plays each of the tool's variables, the tool's own values).
// It starts from the document's defaults and, when the chosen parameter file exists, from
// that file; Run checks the set-up, writes the parameter and pointer files and ends with
// the tool's command id.
#pragma once

#include <string>
#include <vector>

#include <wx/dialog.h>

#include "kvr/kvr_line_walk.h"
#include "kvr/tools/kvr_tool_params.h"

class wxButton;
class wxCheckBox;
class wxListBox;
class wxStaticText;
class wxTextCtrl;

namespace tarvex {

struct TSpectralModel;

class CKVRCommonDlg : public wxDialog {
public:
    enum {
        kIdKvrPath = 1360,
        kIdKvrBrowse = 1357,
        kIdListingPath = 1358,
        kIdListingBrowse = 1359,
        kIdLines = 1363,
        kIdAllLines = 1362,
        kIdRequired = 1364,
        kIdFields = 1352,
        kIdCoefCaption = 1371,
        kIdCoefPath = 1361,
        kIdCoefBrowse = 1366,
        kIdLagText = 1372,
        kIdViewListing = 1369,
        kIdMore = 1370,
        kIdRun = 1365,
    };

    // docPath and model give the defaults; the parameter file, when it reads, overrides them.
    CKVRCommonDlg(wxWindow* parent, kvr::KvrTool tool, const std::string& docPath,
                  const TSpectralModel& model, const std::string& parameterPath, int viewListing);

    // What Run accepted (valid after the dialog ended with the tool's command id).
    const kvr::KvrToolParams& Params() const { return m_params; }
    int ViewListing() const { return m_bViewListing; }
    // The tool's command id, which Run ends the dialog with.
    int RunResult() const;

    // Re-reads the line list of the database at `path` and selects as the set-up says.
    void LoadLineList(const std::string& path);
    const kvr::KvrLineList& Lines() const { return m_lines; }
    wxListBox* LineList() const { return m_lineList; }

    // Run's checks and files; ends the dialog when they pass (or on the failures that end it).
    void OnRun();
    // The line-list click on position `item`, as the list reports it.
    void OnLineClicked(int item);
    void OnAllLinesClicked();

private:
    void Build();
    void ShowByTool();
    void ToWindow();
    void FromWindow();
    void OnRequiredSelected();
    void OnFieldSelected();
    void OnBrowseKvr();
    void OnBrowseListing();
    void OnBrowseCoefficient();
    void OnMore();
    void SelectAllLines(bool select);
    void RestoreSelection();
    std::vector<int> SelectedPositions() const;
    // The listing or TULVEN's coefficient file: ask before replacing it, offer to create
    // its folder. False when the user declined.
    bool ConfirmOutputFile(const std::string& path);
    void Finish(int result);

    kvr::KvrTool m_nTool;
    std::string m_strParameterPath;
    kvr::KvrToolParams m_params;
    kvr::KvrLineList m_lines;
    int m_bViewListing = 1;
    bool m_bKvrValid = false;
    bool m_bListingChosen = false;
    bool m_bCoefChosen = true;
    int m_nCurRequired = 0;
    int m_nCurLine = -1;                 // single-line tools: the list position of the line
    std::vector<int> m_tulvenPositions;  // TULVEN: the remembered positions
    bool m_bLoading = false;             // selection changes made by the program itself

    wxTextCtrl* m_kvrPath = nullptr;
    wxTextCtrl* m_listingPath = nullptr;
    wxListBox* m_lineList = nullptr;
    wxCheckBox* m_allLines = nullptr;
    wxListBox* m_required = nullptr;
    wxListBox* m_fields = nullptr;
    wxStaticText* m_coefCaption = nullptr;
    wxTextCtrl* m_coefPath = nullptr;
    wxButton* m_coefBrowse = nullptr;
    wxTextCtrl* m_lagText = nullptr;
    wxCheckBox* m_viewListing = nullptr;
    wxButton* m_more = nullptr;
};

}  // namespace tarvex
