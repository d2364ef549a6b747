// Opening a survey: the loader that every format goes through, running the importer the
// opener named.
#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include "model/containers/field_note_array.h"
#include "model/containers/pause_array.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"
#include "model/document/doc_services.h"
#include "model/document/importer_registry.h"
#include "model/document/run_session.h"
#include "model/document/survey_doc.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"
#include "platform/message_box.h"
#include "settings/positioning_settings.h"

namespace tarvex {
namespace {

// Turns a file into an open survey in a fixed sequence. The record containers are created first,
// the chosen importer fills them, and only a load that succeeded with every container still sound
// goes on to get lines, a grid and undo copies. Each stage leans on the one before: lines are
// built over positions, the grid over lines, and the undo set mirrors that chain. The DocumentLoad
// passed along carries options in and the import report out, and the importer may alter those
// options on the way. A stage that fails ends the open with false, leaving whatever was already
// created in the document.
constexpr int kWorkingLineCapacity = 20000;
constexpr int kUndoLineCapacity = 2000;

void ShowInvalidFormat(const std::string& path) {
    ShowMessage("File " + path +
                    "\nThis is not a valid file format.\nFile may be corrupted or may have been "
                    "edited!!!",
                MsgIcon::Stop);
}

// Gives the part after the last slash: "gps/base.cor" becomes "base.cor", and a name without a
// slash comes back whole.
std::string FileNameOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// A load handed over through m_pNextLoad serves one open. The pointer is cleared before the load
// starts, so an open nested inside it, or a later one, falls back to default options instead of
// picking up the same object.
bool SurveyDoc::OpenDocument(const std::string& path) {
    DocumentLoad* handed = std::exchange(m_pNextLoad, nullptr);
    if (handed) return OpenDocument(path, *handed);
    DocumentLoad none;
    return OpenDocument(path, none);
}

bool SurveyDoc::OpenDocument(const std::string& path, DocumentLoad& load) {
    // What the importer changes in the options holds for the rest of this load only.
    const OpenOptions& open = load.options;
    // A copy: the load may open another document with another importer, and the registry
    // may change while it runs.
    const DocumentImporter* registered = FindImporter(open.importer);
    const std::optional<DocumentImporter> importer =
        registered ? std::optional<DocumentImporter>(*registered) : std::nullopt;

    // Runs ahead of the import, so the importer already finds the correction and its flags in the
    // document. Cancelling the dialog or failing to load the correction does not stop the open.
    LoadGpsCorrection(open);
    if (!CreateContainers()) return false;
    if (importer && importer->beforeLoad) importer->beforeLoad(*this, path, load);

    m_pOpenFile = std::fopen(path.c_str(), "rb");
    if (!m_pOpenFile) {
        ShowMessage("File " + path + "\ncannot be opened: " + std::strerror(errno), MsgIcon::Stop);
        return false;
    }
    // The results are cleared after beforeLoad has run, so anything that hook put in them is
    // dropped and they describe this import alone.
    load.report = ImportReport();
    load.refused.Clear();
    load.otherFiles.clear();
    int imported = Import(path, importer ? &*importer : nullptr, load);
    // What the reader left out is told once the load has read the file, whatever it kept.
    TellRefused(path, load);
    // Import has already closed the file when there was no importer, so CloseOpenFile has to
    // accept a second call.
    CloseOpenFile();
    // A survey with records missing must not open: saved, it would replace the file with
    // what is left. The container that lost them has said why.
    if (!imported || !RecordContainersOk()) return false;

    if (!PrepareLinesAndGrid(path, open)) return false;
    if (!CreateUndoContainers()) return false;

    // An importer without an opensAsSaved hook counts as foreign. That decides two things below:
    // whether simple and station surveys are laid out from the grid settings, and whether Save may
    // write back to this path.
    const bool native = importer && importer->opensAsSaved && importer->opensAsSaved(open);
    const int kind = GetDocKind();
    // Passing 0 skips the confirmation and the undo snapshot. It has to follow
    // PrepareLinesAndGrid, which creates the grid that gets laid out.
    if (!native && (kind == kDocSimpleSurvey || kind == kDocStationSurvey)) ApplyGridSetting(0);
    if (open.gridSetupAfterOpen) ApplyGridSetting(0);

    m_strSourcePath = path;
    if (!ReopenAfterImport(path)) {
        ShowMessage("CANNOT OPEN CURRENT DOCUMENT");
        return false;
    }
    // With 1, Save goes through SaveAs, so the imported file is not overwritten by a plain save.
    m_bMustSaveAs = native ? 0 : 1;

    // Geographic coordinates that are not projected use 10000000, the same factor
    // ComputeMeanPosition divides by; all others use 100. Metric positions or a loaded GPS
    // correction then force 100, even on a geographic survey.
    const bool geographic = m_bGeographic || open.gpsTrack || open.geographic;
    m_dCoordScale = geographic && !m_bProjected ? 10000000.0 : 100.0;
    m_dCoordScaleUndo = m_dCoordScale;
    if (open.metricPositions) m_dCoordScale = 100.0;
    if (m_bGpsCorrected) m_dCoordScale = 100.0;

    // The undo copies equal the survey until its first edit: they share its memory till then.
    m_pReadingArray->ShareTo(*m_pReadingUndo);
    m_pSensorArray->ShareTo(*m_pSensorUndo);
    m_pPositionArray->ShareTo(*m_pPositionUndo);
    m_pLineArray->ShareTo(*m_pLineUndo);
    // The grid is copied at once instead of shared. This comes after the last ApplyGridSetting, so
    // the undo grid starts with the final layout.
    m_pGrid->CopyTo(*m_pGridUndo);

    if (open.gpsTrack ||
        (importer && importer->wantsMeanPosition && importer->wantsMeanPosition(*this, open)))
        ComputeMeanPosition();
    return true;
}

// A file named in the options replaces the stored path; without one, the path already in the
// document is used again. Nothing is loaded unless the open is for a GPS track taken as a survey.
void SurveyDoc::LoadGpsCorrection(const OpenOptions& open) {
    if (!open.gpsCorrectionFile.empty()) m_strGpsCorrectionPath = open.gpsCorrectionFile;
    // The dialog shows only for a correction file named with its folder.
    if (m_strGpsCorrectionPath.empty() || !open.gpsTrack || !open.asSurvey ||
        m_strGpsCorrectionPath.find('/') == std::string::npos)
        return;
    GpsCorrectionRequest request;
    request.fileName = FileNameOf(m_strGpsCorrectionPath);
    request.hours = m_nGpsCorrectionHours;
    request.seconds = m_nGpsCorrectionSeconds;
    if (!Ui().GpsCorrectionDialog(request)) return;

    // The confirmed offsets go to the application settings before the load is tried, so they stay
    // there even if it fails.
    PositioningSettings& settings = AppPositioningSettings();
    settings.m_nLocalToUtcHours = request.hours;
    settings.m_nLocalToUtcSeconds = request.seconds;
    // The old correction is dropped first, so a failed load, or a missing loader service, leaves
    // none behind instead of a stale one.
    m_pGpsDiff.reset();
    std::string problem;
    if (Services().LoadGpsCorrection)
        m_pGpsDiff = Services().LoadGpsCorrection(m_strGpsCorrectionPath, request.hours,
                                                  request.seconds, !request.noDayChange, problem);
    if (!m_pGpsDiff) {
        ShowMessage(problem.empty() ? std::string("GPS correction load failed!")
                                    : "GPS correction load failed!\n\n" + problem);
        return;
    }
    // Here the load worked, so the text is only a warning and the correction is still used.
    if (!problem.empty()) ShowMessage(problem, MsgIcon::Warning);
    m_bGpsCorrected = 1;
    m_bProjected = m_bUtmMode = 1;
}

// Fills in only the containers that are missing; those the document already has keep their
// contents.
bool SurveyDoc::CreateContainers() {
    if (!m_pReadingArray) m_pReadingArray = std::make_unique<TReadingArray>();
    if (!m_pSensorArray) m_pSensorArray = std::make_unique<TSensorArray>();
    if (!m_pPositionArray) m_pPositionArray = std::make_unique<TPositionArray>();
    if (!m_pPauseArray) m_pPauseArray = std::make_unique<TPauseArray>();
    if (!m_pLineNoteArray) m_pLineNoteArray = std::make_unique<TFieldNoteArray>();
    if (!m_pFieldNoteArray) m_pFieldNoteArray = std::make_unique<TFieldNoteArray>();
    return RecordContainersOk();
}

// Checked once after creation and again after the import, because a container can fail while it is
// being filled. A missing container counts as a failure.
bool SurveyDoc::RecordContainersOk() const {
    return m_pReadingArray && m_pReadingArray->IsOk() && m_pSensorArray && m_pSensorArray->IsOk() &&
           m_pPositionArray && m_pPositionArray->IsOk() && m_pPauseArray && m_pPauseArray->IsOk() &&
           m_pLineNoteArray && m_pLineNoteArray->IsOk() && m_pFieldNoteArray &&
           m_pFieldNoteArray->IsOk();
}

// A negative count leaves the current list alone, and a large one is cut to kMaxChannels. Missing
// names are tolerated: a count of 3 with two names sets channels 0 and 1 and leaves the name of
// channel 2 as it was.
void SurveyDoc::TakeChannelList(int count, const std::vector<std::string>& names) {
    if (count < 0) return;
    m_nChannelCount = count > kMaxChannels ? kMaxChannels : count;
    for (int i = 0; i < m_nChannelCount && i < static_cast<int>(names.size()); ++i)
        SetChannelNameAndLabel(i, names[i]);
}

int SurveyDoc::Import(const std::string& path, const DocumentImporter* importer,
                      DocumentLoad& load) {
    // Without an importer the file is closed before the message appears, so it is not held open
    // while the user reads it.
    if (!importer) {
        CloseOpenFile();
        ShowInvalidFormat(path);
        return 0;
    }
    return importer->Load(*this, path, load);
}

bool SurveyDoc::PrepareLinesAndGrid(const std::string& path, const OpenOptions& open) {
    // Documents that close without a save prompt, base stations and those with m_bSarvo set may
    // open without positions.
    if (!m_bNoSavePrompt && !m_bSarvo && GetDocKind() != kDocBaseStation &&
        m_pPositionArray->GetLiveCount() == 0) {
        ShowMessage("File " + path + "\nThere are no positions in this file", MsgIcon::Warning);
        return false;
    }
    if (GetDocKind() == kDocBaseStation) {
        // Replaces whatever names the importer gave: two channels become DIURNAL_1 and DIURNAL_2.
        for (int i = 0; i < m_nChannelCount && i < kMaxChannels; ++i)
            SetChannelNameAndLabel(i, "DIURNAL_" + std::to_string(i + 1));
    }
    if (!m_pLineArray) {
        // The line array is given a plain pointer to the position array, so that array must not be
        // replaced while the lines are in use.
        m_pLineArray = std::make_unique<TLineArray>(m_pPositionArray.get());
        if (!m_pLineArray->IsOk() || !m_pLineArray->SetCapacity(kWorkingLineCapacity)) {
            ShowMessage("CANNOT CREATE LINE ARRAY");
            return false;
        }
    }
    if (!m_pGrid)
        m_pGrid = std::make_unique<TGrid>(m_pLineArray.get(), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1);
    // Lines must be in place before AssignToLinesAfterLoad, which matches pauses and notes to them
    // by position range. Its result is ignored because 0 also means there were no field notes to
    // place.
    if (!(m_bGssi && !open.gpsTrack)) m_pGrid->BuildLines();
    AssignToLinesAfterLoad();
    return true;
}

// All of these must exist before the first edit: the undo transfer refuses a missing copy, and
// SaveUndo would then report failure.
bool SurveyDoc::CreateUndoContainers() {
    if (!m_pReadingUndo) {
        m_pReadingUndo = std::make_unique<TReadingArray>();
        if (!m_pReadingUndo->IsOk()) {
            ShowMessage("CANNOT CREATE READING ARRAY");
            return false;
        }
    }
    if (!m_pSensorUndo) {
        m_pSensorUndo = std::make_unique<TSensorArray>();
        if (!m_pSensorUndo->IsOk()) {
            ShowMessage("CANNOT CREATE SENSOR ARRAY");
            return false;
        }
    }
    if (!m_pPositionUndo) {
        m_pPositionUndo = std::make_unique<TPositionArray>();
        if (!m_pPositionUndo->IsOk()) {
            ShowMessage("CANNOT CREATE POSITION ARRAY");
            return false;
        }
    }
    if (!m_pFieldNoteUndo) {
        m_pFieldNoteUndo = std::make_unique<TFieldNoteArray>();
        if (!m_pFieldNoteUndo->IsOk()) return false;
    }
    if (!m_pLineUndo) {
        // Built over the undo positions, not the live ones, so undo lines refer to undo data. The
        // undo grid is tied to these lines in the same way, which fixes the order of creation.
        m_pLineUndo = std::make_unique<TLineArray>(m_pPositionUndo.get());
        if (!m_pLineUndo->IsOk() || !m_pLineUndo->SetCapacity(kUndoLineCapacity)) {
            ShowMessage("CANNOT CREATE LINE ARRAY 2");
            return false;
        }
    }
    if (!m_pGridUndo)
        m_pGridUndo =
            std::make_unique<TGrid>(m_pLineUndo.get(), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1);
    return true;
}

// Averages in degrees, dividing by a fixed 10000000 whatever m_dCoordScale says. X values of
// 100000000 and 300000000 become 10 and 30, giving a mean of 20. Without positions both means are
// 0.
void SurveyDoc::ComputeMeanPosition() {
    const int last = m_pPositionArray->GetLastIndex();
    double sumX = 0.0, sumY = 0.0;
    for (int i = 0; i <= last; ++i) {  // deleted positions count too
        TPosition p = m_pPositionArray->GetAt(i);
        sumX += p.GetX() / 10000000.0;
        sumY += p.GetY() / 10000000.0;
    }
    const int n = last + 1;
    m_dMeanLongitude = n > 0 ? sumX / n : 0.0;
    m_dMeanLatitude = n > 0 ? sumY / n : 0.0;
}

}  // namespace tarvex
