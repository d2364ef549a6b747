/*
 * Asks for an output file in a save dialog that itself prompts before overwriting, and keeps the
 * current name on Cancel.
 */
#include "export/ui/inversion_output_file.h"

#include <wx/filedlg.h>

namespace tarvex {

std::string ChooseInversionOutputFile(wxWindow* parent, const std::string& current) {
    wxFileDialog save(parent, "Output file", "", current, "*", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    return save.ShowModal() == wxID_OK ? save.GetPath().ToStdString() : current;
}

}  // namespace tarvex
