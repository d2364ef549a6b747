/*
 * Gets a file path from the user for a KVR command, or from a replacement function when one is
 * stored in the hook. ChooseKvrFile tests the hook at each call and otherwise goes to
 * ShowFileDialog, which turns the filter into wx form with WxWildcard. Cancel returns false and
 * leaves the caller's path as it was.
 */
#include "kvr/ui/kvr_file_chooser.h"

#include <algorithm>
#include <cctype>

#include <wx/filedlg.h>
#include <wx/filename.h>

#include "platform/ascii_case.h"

namespace tarvex {

namespace {

// "Desc (*.ext)|*.ext||" as wx takes it: no empty trailing entries, and the pattern in
// upper case too, since file names here are case-sensitive.
wxString WxWildcard(const std::string& filter) {
    std::string f = filter;
    while (!f.empty() && f.back() == '|') f.pop_back();
    // For example "Data (*.kvr)|*.kvr||" has lost its two end bars by now, and becomes "Data
    // (*.kvr)|*.kvr;*.KVR".
    const std::size_t bar = f.find('|');
    if (bar == std::string::npos) return wxString::FromUTF8(f);
    const std::string pattern = f.substr(bar + 1);
    const std::string upper = AsciiUpper(pattern);
    if (upper != pattern) f += ";" + upper;
    return wxString::FromUTF8(f);
}

bool ShowFileDialog(wxWindow* parent, const KvrFileChoice& choice, std::string& path) {
    long style = choice.save ? wxFD_SAVE : wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    if (choice.overwritePrompt) style |= wxFD_OVERWRITE_PROMPT;
    const wxFileName start(wxString::FromUTF8(choice.start));
    wxFileDialog dialog(parent, choice.save ? "Save As" : "Open", start.GetPath(),
                        start.GetFullName(), WxWildcard(choice.filter), style);
    if (dialog.ShowModal() != wxID_OK) return false;
    wxFileName chosen(dialog.GetPath());
    // A typed extension stays; "line1" with the default "kvr" becomes "line1.kvr".
    if (!chosen.HasExt() && !choice.extension.empty()) chosen.SetExt(choice.extension);
    path = chosen.GetFullPath().utf8_string();
    return true;
}

}  // namespace

KvrFileChooser& KvrFileChooserHook() {
    // Starts empty, which tests as false in ChooseKvrFile. It is handed out by reference so that
    // an assignment to it lasts.
    static KvrFileChooser chooser;
    return chooser;
}

bool ChooseKvrFile(wxWindow* parent, const KvrFileChoice& choice, std::string& path) {
    if (KvrFileChooserHook()) return KvrFileChooserHook()(parent, choice, path);
    return ShowFileDialog(parent, choice, path);
}

}  // namespace tarvex
