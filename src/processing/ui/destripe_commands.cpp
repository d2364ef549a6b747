/*
 * Adds two commands to a frame and runs their dialogs on the application's processing settings. In
 * both cases the settings are copied out, the dialog works on its own values, and the results are
 * copied back once the modal loop has ended. The wizard's values are stored however it ends, those
 * of the line comparison only after OK.
 */
#include "processing/ui/destripe_commands.h"

#include <wx/frame.h>

#include "gui/command_ids.h"
#include "gui/frame_commands.h"
#include "processing/destripe/destripe_settings.h"
#include "processing/ui/compare_lines_dlg.h"
#include "processing/ui/destripe_wizard.h"
#include "settings/processing_settings.h"

namespace tarvex {
namespace {

// What the user entered is kept whether the wizard ends with Finish or Cancel: the values
// of the pages left with Next, and the scan's proposals.
void RunDestripeWizard(wxFrame* frame) {
    CDestripeDlg wizard(frame, DestripeSetupFromSettings(AppProcessingSettings()));
    wizard.Run();
    StoreDestripeSetup(wizard.m_setup, AppProcessingSettings());
}

void RunCompareLines(wxFrame* frame) {
    // A reference, so the assignments at the end write straight into the application's settings.
    ProcessingSettings& s = AppProcessingSettings();
    CompareLineSource field{s.m_strCmpFieldFile, s.m_nCmpFieldCoordColumn, s.m_nCmpFieldDataColumn,
                            s.m_nCmpFieldLineColumn, s.m_strCmpFieldLine};
    CompareLineSource control{s.m_strCmpControlFile, s.m_nCmpControlCoordColumn,
                              s.m_nCmpControlDataColumn, s.m_nCmpControlLineColumn,
                              s.m_strCmpControlLine};
    CCompareLinesDlg dialog(frame, field, control);
    // Leaving here, before the first assignment, keeps all ten stored values as they were.
    if (dialog.ShowModal() != wxID_OK) return;
    field = dialog.Field();
    control = dialog.Control();
    s.m_strCmpFieldFile = field.file;
    s.m_nCmpFieldCoordColumn = field.coordColumn;
    s.m_nCmpFieldDataColumn = field.dataColumn;
    s.m_nCmpFieldLineColumn = field.lineColumn;
    s.m_strCmpFieldLine = field.line;
    s.m_strCmpControlFile = control.file;
    s.m_nCmpControlCoordColumn = control.coordColumn;
    s.m_nCmpControlDataColumn = control.dataColumn;
    s.m_nCmpControlLineColumn = control.lineColumn;
    s.m_strCmpControlLine = control.line;
}

}  // namespace

// Both handlers capture the frame by reference and use its address when the command is called, so
// the frame must outlive its registered commands.
void InstallDestripeCommands(wxFrame& frame) {
    RegisterFrameCommand(frame,
                         {cmd::kDestripeWizard,
                          {EveryWindowItem(slot::kFileWizards, "&Destripe data wizard...", 1)},
                          [&frame] { RunDestripeWizard(&frame); }});
    RegisterFrameCommand(frame, {cmd::kCompareLines,
                                 {EveryWindowItem(slot::kFileUtilities, "Compare lines...", 6)},
                                 [&frame] { RunCompareLines(&frame); }});
}

}  // namespace tarvex
