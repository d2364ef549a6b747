/*
 * Wires the desktop program together in two stages. The first takes no window: it registers the
 * formats, then the dialogs, commands and hooks, so that code asking a question need not know the
 * window that answers it. The second takes the main frame and the document manager, attaches the
 * commands that need them, and ends by rebuilding the menu bar. The open callback runs through
 * that second stage, so files that commands produce and files the user picks become documents by
 * the same route.
 */
#include "app/ui/program_parts.h"

#include <wx/app.h>

#include "app/open/program_formats.h"
#include "app/ui/doc_manager.h"
#include "app/ui/file_commands.h"
#include "app/ui/gps_download_command.h"
#include "app/ui/help_commands.h"
#include "app/ui/main_frame.h"
#include "app/ui/plot_time_offset_dialog.h"
#include "app/ui/splash_wnd.h"
#include "app/ui/update_check_command.h"
#include "export/ui/export_services.h"
#include "import/ui/import_ui.h"
#include "import/ui/log_conversion_commands.h"
#include "instruments/station/t430_ascii_opener.h"
#include "instruments/ui/binary_to_ascii_command.h"
#include "instruments/ui/decompress_dlg.h"
#include "instruments/ui/rbs_commands.h"
#include "instruments/ui/serial_channel_dialogs.h"
#include "instruments/ui/stn_converter_dlg.h"
#include "instruments/ui/t410_dialogs.h"
#include "instruments/ui/t430_commands.h"
#include "instruments/ui/t450_data_dlg.h"
#include "instruments/ui/text_download_commands.h"
#include "kvr/ui/export_kvr_command.h"
#include "kvr/ui/kvr_commands.h"
#include "kvr/ui/kvr_field_reconstruction_dlg.h"
#include "kvr/ui/kvr_simulate_sheet.h"
#include "model/open/open_dispatch_ui.h"
#include "model/ui/doc_commands.h"
#include "model/ui/program_wait_window.h"
#include "positioning/ui/coordinate_commands.h"
#include "positioning/ui/gps_correction_dlg.h"
#include "positioning/ui/gps_field_commands.h"
#include "positioning/ui/gps_time_commands.h"
#include "positioning/ui/interpolator_commands.h"
#include "positioning/ui/map_coordinate_system_commands.h"
#include "positioning/ui/map_gps_commands.h"
#include "positioning/ui/path_to_utm_command.h"
#include "processing/ui/destripe_commands.h"
#include "processing/ui/filter_menu_commands.h"
#include "processing/ui/processing_dialogs.h"
#include "views/map/ui/gps_map_commands.h"
#include "views/map/ui/map_setup_commands.h"

namespace tarvex {

void RegisterProgramParts() {
    // The formats first: the desktop parts below put their dialogs in front of some importers.
    RegisterProgramFormats();
    InstallDumpImportWindow();
    RegisterInstrumentDialogs();
    InstallProgramWaitWindow();
    InstallProcessingDialogs();
    RegisterDocumentOwnCommands();
    RegisterFilterMenuCommands();
    RegisterReconstructFieldCommand();
    InstallExportServices();
    RegisterCoordinateCommands();
    InstallT410Questions();
    // The dialog starts on lastChoice, and the result of ShowModal is not consulted: the answer is
    // whatever m_nSurveyType holds once the dialog has closed.
    T430SurveyTypeQuestion() = [](int lastChoice) {
        // Without an application object the dialog simply has no parent, so the question can be
        // asked before there is a main window.
        C430InfoAsk dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
        dialog.m_nSurveyType = lastChoice;
        dialog.ShowModal();
        return dialog.m_nSurveyType;
    };
    InstallKvrWindows();
    InstallKvrExport();
    RegisterImportUi();
    // HideSplash returns at once when no splash is shown, so this hook can be called for every
    // file opened and not just the first.
    OpenDialogs().hideSplash = [] { CSplashWnd::HideSplash(); };
    RegisterRbsOpenerWithDialog();
    InstallT450LoadDialog();
    InstallGpsCorrection();
    RegisterMapGpsCommands();
    RegisterGpsMapCommands();
    RegisterMapSetupCommands();
    RegisterMapCoordinateSystemCommands();
    InstallPlotTimeOffsetDialog();
}

// open is copied into the callbacks made here, so the caller's function object need not outlive
// this call. Commands that only know a path get openFile, which wraps the path in a request; the
// others that open files get open itself and can pass a full OpenRequest.
void InstallMainFrameCommands(CMainFrame& frame, CTarvex96DocManager& manager,
                              const std::function<void(const OpenRequest&)>& open) {
    // A file a command wrote: the cascade finds what it is.
    const std::function<void(const std::string&)> openFile = [open](const std::string& path) {
        open(OpenRequest::OfPath(path));
    };
    InstallBinaryToAsciiCommand(frame);
    InstallLogConversionCommands(frame);
    InstallDestripeCommands(frame);
    InstallUpdateCheckCommand(frame);
    InstallHelpCommands(frame);
    InstallKvrCommands(frame, manager, frame.KvrRun());
    InstallSimulateKvrCommand(frame);
    InstallT430Commands(frame, openFile);
    InstallRbsImportCommand(frame, open);
    InstallT440ConverterCommand(frame);
    InstallPathToUtmCommand(frame);
    InstallTextDownloadCommands(frame, openFile);
    InstallGpsTimeCommands(frame);
    InstallGpsFieldCommands(frame);
    InstallGpsDownloadCommand(frame);
    InstallInterpolatorCommands(frame);
    // The lambdas below hold this plain pointer and do not own the frame, so the frame must still
    // exist whenever the manager runs one of them.
    CMainFrame* parent = &frame;
    manager.SetCommands({
        [parent] { RunFileNewCommand(parent); },
        [parent, open] { RunFileOpenCommand(parent, open); },
        AnyDownloadCommand,
    });
    // The bar was made with the window, before these commands placed their items.
    frame.RebuildMenuBar();
}

}  // namespace tarvex
