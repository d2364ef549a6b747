/*
 * Puts the coordinate commands into the map window's menus and runs them on the survey of that
 * window. Each handler fills its dialog from one shared memory, stores the choices back only after
 * OK, and then passes the work to a function that takes the document. The three commands that
 * change positions tell the view of a geometry edit only when that function returns true.
 * RegisterCoordinateCommands has to run before the commands can be used.
 */
#include "positioning/ui/coordinate_commands.h"

#include "gui/command_ids.h"
#include "gui/lat_lon_file_dlg.h"
#include "model/ui/map_window.h"
#include "model/ui/survey_document.h"
#include "platform/message_box.h"
#include "positioning/paths/path_from_flags.h"
#include "positioning/transforms/document_coordinates.h"
#include "positioning/ui/create_path_file_dlg.h"
#include "positioning/ui/global_local_points_dlg.h"

namespace tarvex {
namespace {

constexpr const char* kAllFiles = "All Files (*.*)|*.*||";

std::string PathOf(const CLatLonFileDlg& dialog) {
    return std::string(dialog.m_strPathName.utf8_str());
}

// The dialog supplies the finished transformation through Transform(); this handler only applies
// it to the document. Cancel leaves both the memory and the survey unchanged.
void OnLocalSystemTransformation(IMapWindow& view, CTarvex96Doc& doc) {
    CoordinateCommandMemory& memory = CoordinateCommandsMemory();
    CGlobalLocalPointsDlg dialog(view.GetFrame());
    dialog.m_strPointsFile = memory.g_strLastPointsFile;
    dialog.m_bLatLon = memory.g_bNewCoordsLatLon;
    if (dialog.ShowModal() != wxID_OK) return;
    memory.g_strLastPointsFile = dialog.m_strPointsFile;
    memory.g_bNewCoordsLatLon = dialog.m_bLatLon;
    if (ApplyLocalTransformation(doc, dialog.Transform(), dialog.m_bLatLon != 0))
        view.OnGeometryEdited();
}

// `from` finishes the sentence begun here, so callers pass a lowercase phrase with its full stop.
// Any answer but Yes counts as a refusal.
bool AskToReplaceAll(const char* from) {
    return ShowMessage(
               std::string("This will replace ALL positions on the screen\nwith positions ") +
                   from + "\nWould you like to proceed?",
               MsgIcon::Question, MsgButtons::YesNo) == MsgAnswer::Yes;
}

void OnCoordinatesNetwork(IMapWindow& view, CTarvex96Doc& doc) {
    // The question comes before the file dialog, so a refusal ends the command before a file is
    // asked for.
    if (!AskToReplaceAll("computed based on reference file.")) return;
    CoordinateCommandMemory& memory = CoordinateCommandsMemory();
    CLatLonFileDlg dialog(true, "", "", wxFD_FILE_MUST_EXIST, kAllFiles, view.GetFrame(),
                          "IDD_LATLONFILEDIALOG");
    dialog.m_bLatLon = memory.g_bNewCoordsLatLon;
    if (dialog.ShowModal() != wxID_OK) return;
    memory.g_bNewCoordsLatLon = dialog.m_bLatLon;
    if (ApplyCoordinatesNetwork(doc, PathOf(dialog), dialog.m_bLatLon != 0))
        view.OnGeometryEdited();
}

void OnReplacePositionsFromFile(IMapWindow& view, CTarvex96Doc& doc) {
    if (!AskToReplaceAll("from the file.")) return;
    CoordinateCommandMemory& memory = CoordinateCommandsMemory();
    CLatLonFileDlg dialog(true, "", "", wxFD_FILE_MUST_EXIST, kAllFiles, view.GetFrame(),
                          "IDD_LATLONFILEDIALOGPOS");
    dialog.m_bLatLon = memory.g_bNewCoordsLatLon;
    // m_nUse follows the values of PositionMatch: 0 matches by marks and lines, anything else by
    // local coordinates. It is remembered as a plain number and turned into the enum only for the
    // call below.
    dialog.m_nUse = memory.g_nReplaceMatchBy;
    if (dialog.ShowModal() != wxID_OK) return;
    memory.g_bNewCoordsLatLon = dialog.m_bLatLon;
    memory.g_nReplaceMatchBy = dialog.m_nUse;
    if (ReplacePositionsFromFile(
            doc, PathOf(dialog),
            dialog.m_nUse ? PositionMatch::LocalCoordinates : PositionMatch::MarksAndLines,
            dialog.m_bLatLon != 0))
        view.OnGeometryEdited();
}

// Unlike the other handlers, this one does not report a geometry edit to the view; only the
// interval is remembered for the next time.
void OnCreatePathFromFlags(IMapWindow& view, CTarvex96Doc& doc) {
    CoordinateCommandMemory& memory = CoordinateCommandsMemory();
    CCreatePathFileDlg dialog(view.GetFrame());
    dialog.m_dInterval = memory.g_dPathInterval;
    if (dialog.ShowModal() != wxID_OK) return;
    memory.g_dPathInterval = dialog.m_dInterval;
    CreatePathFromFlags(doc, std::string(dialog.GetPathWithExtension().utf8_str()),
                        dialog.m_dInterval);
}

// A map-window command that works on the window's survey.
void Register(int id, MenuPlace place, void (*run)(IMapWindow&, CTarvex96Doc&),
              bool (*enabled)(const CTarvex96Doc&) = nullptr) {
    // The stored lambdas hold copies of the function pointers, so they stay valid after Register
    // returns. A window without a document makes the command do nothing.
    MapWindowCommand command;
    command.places = {place};
    command.run = [run](IMapWindow& view) {
        if (auto* doc = view.GetDocument()) run(view, *doc);
    };
    // Without a condition, command.enabled is left as MapWindowCommand sets it. With one, a window
    // without a document counts as disabled, and the condition is not called.
    if (enabled)
        command.enabled = [enabled](IMapWindow& view) {
            auto* doc = view.GetDocument();
            return doc && enabled(*doc);
        };
    RegisterMapWindowCommand(id, command);
}

}  // namespace

// The single instance is built on the first call and lives until the program ends, so the choices
// are shared by all map windows and documents. Callers must keep the reference, not a copy, or
// their changes are lost.
CoordinateCommandMemory& CoordinateCommandsMemory() {
    static CoordinateCommandMemory memory;
    return memory;
}

void RegisterCoordinateCommands() {
    Register(cmd::kLocalSystemTransformation,
             MapMenuItem(slot::kSurveySetupLines, "Local system transformation...", 2),
             OnLocalSystemTransformation);
    Register(cmd::kReplacePositionsFromFile,
             MapMenuItem(slot::kSurveySetupLines, "Replace positions from file...", 3),
             OnReplacePositionsFromFile);
    Register(cmd::kCoordinatesNetwork,
             MapMenuItem(slot::kSurveySetupLines, "Coordinates network...", 4),
             OnCoordinatesNetwork);
    // The only command here with a condition. The lambda must capture nothing, because Register
    // takes a plain function pointer.
    Register(cmd::kCreatePathFromFlags, MapMenuItem(slot::kGpsFlags, "Create path from flags"),
             OnCreatePathFromFlags,
             [](const CTarvex96Doc& doc) { return CanCreatePathFromFlags(doc); });
}

}  // namespace tarvex
