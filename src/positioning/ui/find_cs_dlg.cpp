/*
 * Searches the coordinate system catalogue for a pattern and keeps the entry the user picks as the
 * result. Find fills the list, Select describes one row, and Accept copies the selected row's text
 * into the result just before the dialog closes. The list selection is the shared state: OK and
 * the calculator depend on it, so code that changes it must call UpdateEnabling afterwards. A
 * newly defined system is appended to the same list and selected like a search hit.
 */
#include "positioning/ui/find_cs_dlg.h"

#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/dialog_helpers.h"
#include "positioning/cs_catalog.h"
#include "positioning/cs_description.h"
#include "positioning/custom_cs.h"
#include "positioning/ui/custom_cs_def_dlg.h"
#include "positioning/ui/proj_calc_dlg.h"
#include "positioning/utm_setup.h"
#include "settings/positioning_settings.h"

namespace tarvex {

CFindCSDlg::CFindCSDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Find Coordinate System", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* search = new wxBoxSizer(wxHORIZONTAL);
    // The process-enter style makes Return in this field start a search; without it the key would
    // go to the default button.
    m_pattern = new wxTextCtrl(this, kIdPattern, "", wxDefaultPosition, wxSize(380, -1),
                               wxTE_PROCESS_ENTER);
    auto* find = new wxButton(this, kIdFind, "Find!");
    search->Add(m_pattern, 1, wxRIGHT, 8);
    search->Add(find);
    top->Add(search, 0, wxEXPAND | wxALL, 8);

    top->Add(new wxStaticText(this, wxID_ANY, "Matching coordinate systems:"), 0, wxLEFT | wxRIGHT,
             8);
    m_list = new wxListBox(this, kIdList, wxDefaultPosition, wxSize(520, 220));
    top->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
    top->Add(new wxStaticText(this, wxID_ANY, "Projection expansion:"), 0, wxLEFT | wxRIGHT | wxTOP,
             8);
    m_expansion = new wxTextCtrl(this, kIdExpansion, "", wxDefaultPosition, wxSize(-1, 50),
                                 wxTE_READONLY | wxTE_MULTILINE);
    top->Add(m_expansion, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    m_description = new wxStaticText(this, kIdDescription, "");
    top->Add(m_description, 0, wxEXPAND | wxALL, 8);

    auto* tools = new wxBoxSizer(wxHORIZONTAL);
    auto* calculator = new wxButton(this, kIdCalculator, "Projection Calculator...");
    auto* custom = new wxButton(this, kIdAddCustom, "Add custom projection...");
    tools->Add(calculator, 0, wxRIGHT, 8);
    tools->Add(custom);
    top->Add(tools, 0, wxLEFT | wxRIGHT, 8);

    top->Add(new wxHyperlinkCtrl(this, wxID_ANY, "Coordinate system codes (EPSG registry)",
                                 "https://epsg.org/"),
             0, wxLEFT | wxRIGHT | wxTOP, 8);
    top->Add(new wxHyperlinkCtrl(this, wxID_ANY, "PROJ options",
                                 "https://proj.org/usage/projections.html"),
             0, wxLEFT | wxRIGHT, 8);
    top->Add(
        new wxStaticText(this, wxID_ANY,
                         "Attention! Using Cartographic Projection requires basic GIS knowledge! "),
        0, wxALL, 8);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    m_pattern->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdateEnabling(); });
    m_pattern->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { Find(); });
    find->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Find(); });
    m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) { Select(e.GetSelection()); });
    m_list->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
        Accept();
        EndModal(wxID_OK);
    });
    calculator->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OpenCalculator(); });
    custom->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddCustom(); });
    // Nothing is refused here, because OK is enabled only while a row is selected.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            Accept();
            EndModal(wxID_OK);
        },
        wxID_OK);
    UpdateEnabling();
}

void CFindCSDlg::SetPattern(const std::string& pattern) {
    // SetValue, unlike ChangeValue, sends a text event, and that event enables the Find button.
    m_pattern->SetValue(wxString::FromUTF8(pattern));
}

void CFindCSDlg::Find() {
    std::string pattern = m_pattern->GetValue().utf8_string();
    const size_t b = pattern.find_first_not_of(' ');
    const size_t e = pattern.find_last_not_of(' ');
    // Blanks around the pattern are cut: for "  utm " b is 2 and e is 4, so three characters are
    // taken from position 2. A pattern of blanks alone becomes empty.
    pattern = b == std::string::npos ? "" : pattern.substr(b, e - b + 1);
    // Clearing also drops the selection, so OK and the calculator go off until a row is chosen
    // again. An empty pattern leaves the list empty without a search. The expansion and
    // description of the last selected system stay on display.
    m_list->Clear();
    if (!pattern.empty()) {
        std::vector<std::string> found;
        FindCS(pattern, found);
        wxArrayString items;
        for (const auto& entry : found) items.Add(wxString::FromUTF8(entry));
        m_list->Append(items);
    }
    UpdateEnabling();
}

void CFindCSDlg::Select(int index) {
    // Indexes outside the list, including the -1 that means no selection, are ignored.
    if (index < 0 || index >= static_cast<int>(m_list->GetCount())) return;
    // Setting the selection from code sends no list event, so the description and the buttons are
    // updated directly below. This lets AddCustom use the same path as a click.
    m_list->SetSelection(index);
    Describe(m_list->GetString(index).utf8_string());
    UpdateEnabling();
}

void CFindCSDlg::Describe(const std::string& entry) {
    // The catalogue is asked by code, so the code is first taken out of the entry, which also
    // carries the system's name.
    const CsDescription d = DescribeCs(CatalogCodeOf(entry));
    m_expansion->ChangeValue(wxString::FromUTF8(d.expansion));
    m_description->SetLabel(wxString::FromUTF8(d.text));
}

void CFindCSDlg::Accept() {
    const int index = m_list->GetSelection();
    // With no selection the earlier result stays, which is empty at first.
    if (index != wxNOT_FOUND) m_result = m_list->GetString(index).utf8_string();
}

void CFindCSDlg::OpenCalculator() {
    const int index = m_list->GetSelection();
    if (index == wxNOT_FOUND) return;
    PositioningSettings& s = AppPositioningSettings();
    // The calculator takes a PROJ definition, so the code gets the "+init=" prefix, as in
    // "+init=epsg:32633".
    CProjCalcDlg dlg(this, "+init=" + CatalogCodeOf(m_list->GetString(index).utf8_string()),
                     s.m_strLastTestedLon, s.m_strLastTestedLat);
    RunCalculator(dlg);
    // The texts are stored however the calculator was closed, so the next use starts from the last
    // ones entered.
    s.m_strLastTestedLon = dlg.LongitudeText();
    s.m_strLastTestedLat = dlg.LatitudeText();
}

void CFindCSDlg::AddCustom() {
    CCustomCSDefDlg dlg(this);
    dlg.m_strDescription = m_customDescription;
    dlg.m_strCode = m_customCode;
    dlg.m_bRemoveOld = m_customRemoveOld;
    // The definition starts from the expansion on display, so a new system can be made by editing
    // the one just described. Unlike the other fields it is not kept from the last use.
    dlg.m_strDefinition = m_expansion->GetValue().utf8_string();
    // A modal run would fill the controls itself, but an override of RunCustomDefinition may show
    // nothing, and Accept reads the controls, so they are filled here.
    dlg.TransferDataToWindow();
    if (RunCustomDefinition(dlg) != wxID_OK) return;
    // These are kept before the system is registered, so they are offered again even when
    // DefineCustomCS fails.
    m_customDescription = dlg.m_strDescription;
    m_customCode = dlg.m_strCode;
    m_customRemoveOld = dlg.m_bRemoveOld;
    std::string entry;
    if (!DefineCustomCS(dlg.m_bRemoveOld, dlg.m_strCode, dlg.m_strDescription, dlg.m_strDefinition,
                        entry))
        return;
    // The list may hold systems that have just been removed, so it is emptied as a whole, ordinary
    // search hits included.
    if (dlg.m_bRemoveOld) m_list->Clear();
    // Append returns the new row's index, so the new system is at once selected, described and
    // ready for OK.
    Select(m_list->Append(wxString::FromUTF8(entry)));
}

std::string CFindCSDlg::Expansion() const { return m_expansion->GetValue().utf8_string(); }
std::string CFindCSDlg::Description() const { return m_description->GetLabel().utf8_string(); }

int CFindCSDlg::RunCalculator(CProjCalcDlg& dlg) { return dlg.ShowModal(); }
int CFindCSDlg::RunCustomDefinition(CCustomCSDefDlg& dlg) { return dlg.ShowModal(); }

void CFindCSDlg::UpdateEnabling() {
    const bool selected = m_list->GetSelection() != wxNOT_FOUND;
    FindWindow(kIdFind)->Enable(!m_pattern->IsEmpty());
    EnableKeepingKeys(FindWindow(wxID_OK), selected);
    FindWindow(kIdCalculator)->Enable(selected);
}

}  // namespace tarvex
