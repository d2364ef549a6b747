/*
 * Runs three conversions of instrument logs to ASCII from menu commands. Each fills a dialog with
 * the last paths and choices, shows it, and after OK stores what was entered, converts under a
 * progress window and reports by message. The storing comes before the conversion, so a failed run
 * still offers the same entries next time. Two of the commands keep their paths in a Remembered in
 * memory, the third in the instrument file settings.
 */
#include "import/ui/log_conversion_commands.h"

#include <cstdio>
#include <string>

#include <wx/frame.h>

#include "gui/command_ids.h"
#include "gui/frame_commands.h"
#include "import/em61/em61_conversion.h"
#include "import/excess3/excess3_conversion.h"
#include "import/quenda_binary/quenda_binary_conversion.h"
#include "import/ui/log_conversion_dlgs.h"
#include "import/ui/quenda_binary_dlg.h"
#include "model/ui/export_progress_dlg.h"
#include "platform/folders.h"
#include "platform/message_box.h"
#include "settings/instrument_file_settings.h"
#include "settings/shell_settings.h"

namespace tarvex {
namespace {

// What the dialogs start with: the last run's paths and choices, for the program's run.
struct Remembered {
    // Paths are kept as the dialog holds them, not resolved, so a relative name appears again as
    // it was typed.
    std::string input, output;
    bool useTriggerTime = false;
};

// The progress window of one conversion, from its start to its end.
struct ConversionWindow {
    // Ties the progress window to a scope. The callers close that scope before they show a
    // message, so the window is gone by the time the message appears.
    ConversionWindow(wxFrame* frame, const char* title) {
        progress.Create(frame);
        progress.SetTitle(title);
        progress.SetRange(0, 100);
    }
    // Runs also when a conversion leaves by an exception, so the window does not stay behind.
    ~ConversionWindow() { progress.Destroy(); }
    // A copy would destroy the same conversion's window a second time at its own end.
    ConversionWindow(const ConversionWindow&) = delete;
    ConversionWindow& operator=(const ConversionWindow&) = delete;

    CExportProgressDlg progress{0, CExportProgressDlg::kTemplateGeneral};
};

void RunEm61Conversion(wxFrame* frame, Remembered& last) {
    CEm61MIIAsciiDlg dialog(frame);
    dialog.m_strInput = last.input;
    dialog.m_strOutput = last.output;
    dialog.m_bUseTriggerTime = last.useTriggerTime;
    // Unlike the paths, the model comes from the instrument file settings and goes back there
    // after OK.
    dialog.m_nModel = AppInstrumentFileSettings().m_nEm61DeviceType;
    dialog.m_strFolder = AppShellSettings().g_strOpenPath;
    if (dialog.ShowModal() != wxID_OK) return;
    last = {dialog.m_strInput, dialog.m_strOutput, dialog.m_bUseTriggerTime};
    AppInstrumentFileSettings().m_nEm61DeviceType = dialog.m_nModel;

    std::string message;
    int result = 0;
    {
        ConversionWindow window(frame, "EM61MII ->  ASCII format conversion");
        // Relative names are resolved only here, against the dialog's folder, which may have
        // changed since it was opened because browsing for an input moves it.
        result = ConvertEm61Mk2Log(dialog.Resolved(dialog.m_strInput),
                                   dialog.Resolved(dialog.m_strOutput), dialog.m_bUseTriggerTime,
                                   message, dialog.m_nModel, &window.progress);
    }
    // A result of 0 ends without a message; for other results the converter's text is shown.
    if (result != 0) ShowMessage(message, MsgIcon::Information);
}

// This dialog has no trigger time choice, so only the two paths of last are used and updated.
void RunExcess3Conversion(wxFrame* frame, Remembered& last) {
    CExcess3ToASCIIDlg dialog(frame);
    dialog.m_strInput = last.input;
    dialog.m_strOutput = last.output;
    dialog.m_strFolder = AppShellSettings().g_strOpenPath;
    if (dialog.ShowModal() != wxID_OK) return;
    last.input = dialog.m_strInput;
    last.output = dialog.m_strOutput;

    std::string message;
    // Resolved once and kept, because the folder of the finished file is needed again after the
    // conversion.
    const std::string output = dialog.Resolved(dialog.m_strOutput);
    int result = 0;
    {
        ConversionWindow window(frame, "460/461/462 Excess3 -  ASCII format conversion");
        result = ConvertExcess3File(dialog.Resolved(dialog.m_strInput), output, &window.progress,
                                    message);
    }
    // Only a finished conversion moves the open folder to that of the output. Its message, if
    // there is one, is then a warning; other results show their text and leave the folder as it
    // was.
    if (result == kExcess3Done) {
        AppShellSettings().g_strOpenPath = FolderOfPath(output);
        std::fprintf(stderr, "%s\n", AppShellSettings().g_strOpenPath.c_str());
        if (!message.empty()) ShowMessage(message, MsgIcon::Warning);
        return;
    }
    ShowMessage(message, MsgIcon::Information);
}

// The paths and choices are kept in the settings, so the next run of the program offers them.
void RunQuendaBinaryConversion(wxFrame* frame) {
    // References, so the assignments after OK change the program's settings themselves and not
    // copies.
    InstrumentFileSettings& instrumentFiles = AppInstrumentFileSettings();
    ShellSettings& shell = AppShellSettings();
    CQuendaBinaryToAsciiDlg dialog(frame);
    dialog.m_strOutput = instrumentFiles.m_strQuendaBinOutputFile;
    dialog.m_strInput = instrumentFiles.m_strQuendaBinInputFile;
    dialog.m_strParserFile = instrumentFiles.m_strQuendaBinParserFile;
    // The setting is an integer: a value other than 0 ticks the box, and OK writes back 1 or 0.
    dialog.m_bUseTriggerTime = instrumentFiles.m_nQuendaBinTriggerTime != 0;
    dialog.m_nRecordLength = instrumentFiles.m_nQuendaBinRecordLength;
    dialog.m_strFolder = shell.g_strOpenPath;
    if (dialog.ShowModal() != wxID_OK) return;
    instrumentFiles.m_strQuendaBinOutputFile = dialog.m_strOutput;
    instrumentFiles.m_strQuendaBinInputFile = dialog.m_strInput;
    instrumentFiles.m_strQuendaBinParserFile = dialog.m_strParserFile;
    instrumentFiles.m_nQuendaBinTriggerTime = dialog.m_bUseTriggerTime ? 1 : 0;
    instrumentFiles.m_nQuendaBinRecordLength = dialog.m_nRecordLength;

    std::string message;
    int result = 0;
    {
        ConversionWindow window(frame, "EM61MII ->  ASCII format conversion");
        // The parser comes straight from the dialog; of it, only the file path and the record
        // length are kept in the settings.
        result = ConvertQuendaBinaryToAscii(dialog.Resolved(dialog.m_strInput),
                                            dialog.Resolved(dialog.m_strOutput),
                                            dialog.m_bUseTriggerTime, message, dialog.m_parser,
                                            dialog.m_nRecordLength, &window.progress);
    }
    if (result != 0) ShowMessage(message, MsgIcon::Information);
}

}  // namespace

void InstallLogConversionCommands(wxFrame& frame) {
    // Static because the commands run long after this function has returned. The lambdas also
    // refer to the frame itself, so it must outlive the registered commands. Each of the two
    // conversions has its own memory and does not offer the other's paths.
    static Remembered em61, excess3;
    RegisterFrameCommand(frame, {cmd::kExcess3ToAscii,
                                 {EveryWindowItem(slot::kFileUtilities, "Excess3 ->ASCII", 1)},
                                 [&frame] { RunExcess3Conversion(&frame, excess3); }});
    RegisterFrameCommand(frame, {cmd::kEm61ToAscii,
                                 {EveryWindowItem(slot::kFileUtilities, "EM61MII ->ASCII", 2)},
                                 [&frame] { RunEm61Conversion(&frame, em61); }});
    RegisterFrameCommand(frame, {cmd::kQuendaBinToAscii,
                                 {EveryWindowItem(slot::kFileUtilities, "Quenda BIN->ASCII", 3)},
                                 [&frame] { RunQuendaBinaryConversion(&frame); }});
}

}  // namespace tarvex
