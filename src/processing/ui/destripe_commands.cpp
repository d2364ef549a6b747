#include "processing/ui/destripe_commands.h"

#include <wx/frame.h>

#include "settings/settings.h"
#include "gui/command_ids.h"
#include "gui/frame_commands.h"
#include "processing/destripe/destripe_settings.h"
#include "processing/ui/compare_lines_dlg.h"
#include "processing/ui/destripe_wizard.h"

namespace tarvex {
namespace {

// What the user entered is kept whether the wizard ends with Finish or Cancel: the values
// of the pages left with Next, and the scan's proposals.
void RunDestripeWizard(wxFrame* frame) {
    CDestripeDlg wizard(frame, DestripeSetupFromSettings(AppSettings()));
    wizard.Run();
    StoreDestripeSetup(wizard.m_setup, AppSettings());
}

void RunCompareLines(wxFrame* frame) {
    Settings& s = AppSettings();
    CompareLineSource field{s.processing.m_strCmpFieldFile, s.processing.m_nCmpFieldCoordColumn, s.processing.m_nCmpFieldDataColumn,
                            s.processing.m_nCmpFieldLineColumn, s.processing.m_strCmpFieldLine};
    CompareLineSource control{s.processing.m_strCmpControlFile, s.processing.m_nCmpControlCoordColumn,
                              s.processing.m_nCmpControlDataColumn, s.processing.m_nCmpControlLineColumn,
                              s.processing.m_strCmpControlLine};
    CCompareLinesDlg dialog(frame, field, control);
    if (dialog.ShowModal() != wxID_OK) return;
    field = dialog.Field();
    control = dialog.Control();
    s.processing.m_strCmpFieldFile = field.file;
    s.processing.m_nCmpFieldCoordColumn = field.coordColumn;
    s.processing.m_nCmpFieldDataColumn = field.dataColumn;
    s.processing.m_nCmpFieldLineColumn = field.lineColumn;
    s.processing.m_strCmpFieldLine = field.line;
    s.processing.m_strCmpControlFile = control.file;
    s.processing.m_nCmpControlCoordColumn = control.coordColumn;
    s.processing.m_nCmpControlDataColumn = control.dataColumn;
    s.processing.m_nCmpControlLineColumn = control.lineColumn;
    s.processing.m_strCmpControlLine = control.line;
}

}  // namespace

void InstallDestripeCommands(wxFrame& frame) {
    RegisterFrameCommand(frame, {cmd::kDestripeWizard, {EveryWindowItem(slot::kFileWizards, "&Destripe data wizard...", 1)},
                          [&frame] { RunDestripeWizard(&frame); }});
    RegisterFrameCommand(frame, {cmd::kCompareLines, {EveryWindowItem(slot::kFileUtilities, "Compare lines...", 6)},
                          [&frame] { RunCompareLines(&frame); }});
}

}  // namespace tarvex
