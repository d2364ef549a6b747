/*
 * Shows a file dialog whose extra controls are picked by template name, and carries their values
 * between the dialog's members and the hook in `m_extras`. ShowModal fills the hook from the
 * members, runs the toolkit's dialog, and on OK alone copies the answers and the finished path
 * back; after a cancel the members keep what they held.
 */
#include "gui/lat_lon_file_dlg.h"

#include <wx/filename.h>

namespace tarvex {
namespace {

long DialogStyle(bool open, long style) { return style | (open ? wxFD_OPEN : wxFD_SAVE); }

wxString FullFilter(const wxString& filter) {
    // "All Files (*.*)|*.*||" as the framework writes filters: drop the empty tail.
    wxString text = filter;
    while (text.EndsWith("|")) text.RemoveLast();
    return text;
}

}  // namespace

// An open dialog drops the default extension, so ShowModal adds nothing to the name of the file
// picked.
CLatLonFileDlg::CLatLonFileDlg(bool open, const wxString& defaultExtension,
                               const wxString& fileName, long style, const wxString& filter,
                               wxWindow* parent, const wxString& templateName)
    : wxFileDialog(parent, open ? "Open" : "Save As", wxEmptyString, fileName, FullFilter(filter),
                   DialogStyle(open, style)),
      m_strTemplate(templateName),
      m_strDefaultExtension(open ? wxString() : defaultExtension) {}

std::function<int(CLatLonFileDlg&)>& CLatLonFileDlg::TestAnswer() {
    static std::function<int(CLatLonFileDlg&)> answer;
    return answer;
}

int CLatLonFileDlg::ShowModal() {
    // A set answer replaces the whole run, including the copying back below, so it must fill the
    // members itself.
    if (TestAnswer()) return TestAnswer()(*this);
    // Starts from an empty hook, or a second showing would add the check boxes twice.
    m_extras = FileDialogExtras();
    if (m_strTemplate == "IDD_LATLONFILEDIALOG" || m_strTemplate == "IDD_LATLONFILEDIALOGPOS") {
        m_extras.checks.push_back({"New coordinates are Longitude and Latitude", m_bLatLon});
        if (m_strTemplate == "IDD_LATLONFILEDIALOGPOS") {
            m_extras.choiceLabel = "Use:";
            m_extras.choices = {"Marks and lines", "Local coordinates"};
            m_extras.choice = m_nUse;
        }
    } else if (m_strTemplate == "IDD_LATLONFILEEXPORT") {
        m_extras.checks.push_back({"Export coordinates as Lat/Lon (inverse UTM)", m_bLatLon});
    } else if (m_strTemplate == "IDD_IMPORT_RBS_DLG") {
        m_extras.checks.push_back({"Open RBS file after download", m_bLatLon});
        m_extras.checks.push_back(
            {"Remove RBS file from USB drive adter download", m_bExtraOption});
    }
    if (!m_extras.IsEmpty()) SetCustomizeHook(m_extras);
    const int result = wxFileDialog::ShowModal();
    if (result == wxID_OK) {
        // The toolkit's save dialog adds no extension of its own.
        wxFileName name(GetPath());
        // With "txt" as the default, "sites" becomes "sites.txt" while "sites.dat" stays.
        if (!m_strDefaultExtension.empty() && !name.HasExt()) name.SetExt(m_strDefaultExtension);
        m_strPathName = name.GetFullPath();
        // The first box is m_bLatLon in every template that has check boxes; a second one is
        // m_bExtraOption.
        if (!m_extras.checks.empty()) m_bLatLon = m_extras.checks[0].value;
        if (m_extras.checks.size() > 1) m_bExtraOption = m_extras.checks[1].value;
        if (!m_extras.choices.empty()) m_nUse = m_extras.choice;
    }
    return result;
}

}  // namespace tarvex
