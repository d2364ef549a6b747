#include "instruments/ui/binary_to_ascii_command.h"

#include <wx/frame.h>

#include "gui/command_ids.h"
#include "gui/frame_commands.h"
#include "instruments/dump/binary_to_ascii.h"
#include "instruments/ui/unspool_dlg.h"
#include "model/ui/export_progress_dlg.h"
#include "platform/folders.h"
#include "settings/shell_settings.h"

namespace tarvex {
namespace {

// The dialog starts with the paths and choices of the last successful conversion.
struct Remembered {
    UnspoolChoices choices;
    bool any = false;
};

void RunBinaryToAscii(wxFrame* frame, Remembered& last) {
    CUnspoolDlg dialog(frame);
    if (last.any) dialog.m_choices = last.choices;
    // Its file dialogs start where File > Open last looked, and a conversion moves that on.
    dialog.m_strLastFolder = AppShellSettings().g_strOpenPath;
    if (dialog.ShowModal() != wxID_OK) return;

    CExportProgressDlg progress(0, CExportProgressDlg::kTemplateGeneral);
    progress.Create(frame);
    const bool converted = ConvertBinaryToAscii(dialog.m_choices, &progress);
    progress.Destroy();
    if (!converted) return;
    last.choices = dialog.m_choices;
    last.any = true;
    AppShellSettings().g_strOpenPath = FolderOfPath(dialog.m_choices.input);
}

}  // namespace

void InstallBinaryToAsciiCommand(wxFrame& frame) {
    static Remembered last;
    RegisterFrameCommand(frame,
                         {cmd::kBinaryToAscii,
                          {EveryWindowItem(slot::kFileUtilities, "Binary 430/431 -> ASCII", 0)},
                          [&frame] { RunBinaryToAscii(&frame, last); }});
}

}  // namespace tarvex
