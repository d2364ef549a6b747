// Opening a survey: the loader that every open type goes through.
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "model/containers/field_note_array.h"
#include "model/containers/pause_array.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"
#include "model/document/doc_services.h"
#include "model/document/document_registry.h"
#include "model/document/importer_registry.h"
#include "model/document/open_context.h"
#include "model/document/serial_channel_choice.h"
#include "model/document/survey_doc.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"
#include "platform/message_box.h"
#include "platform/temp_file.h"
#include "settings/positioning_settings.h"

namespace tarvex {
namespace {

constexpr int kWorkingLineCapacity = 20000;
constexpr int kUndoLineCapacity = 2000;

void ShowInvalidFormat(const std::string& path) {
    ShowMessage("File " + path +
                    "\nThis is not a valid file format.\nFile may be corrupted or may have been "
                    "edited!!!",
                MsgIcon::Stop);
}

std::string FileNameOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool SurveyDoc::OpenDocument(const std::string& path) {
    OpenContext& open = OpenState();
    const int openType = open.g_iOpenType;
    // The geographic flag describes the file being opened, however the open ends: left set by a
    // column or RBS import it would give the next station file or dump a degree coordinate scale.
    struct ClearGeographicFlag {
        OpenContext& open;
        ~ClearGeographicFlag() { open.g_bOpenGeographic = 0; }
    } clearGeographicFlag{open};

    LoadGpsCorrection();
    if (!CreateContainers()) return false;
    if (openType == kOpenT430Dump || openType == kOpenT430Ascii)
        ChooseSerialChannel(*this, path, openType);

    m_pOpenFile = std::fopen(path.c_str(), "rb");
    if (!m_pOpenFile) {
        ShowMessage("File " + path + "\ncannot be opened: " + std::strerror(errno), MsgIcon::Stop);
        return false;
    }
    open.report = ImportReport();
    int imported = Import(path, openType);
    CloseOpenFile();
    // A survey with records missing must not open: saved, it would replace the file with
    // what is left. The container that lost them has said why.
    if (!imported || !RecordContainersOk()) return false;

    if (!PrepareLinesAndGrid(path)) return false;
    if (!CreateUndoContainers()) return false;

    const bool native = openType == kOpenT430Ascii && open.g_i430OpenSurveyType < 0;
    const int kind = GetDocKind();
    if (!native && (kind == kDocSimpleSurvey || kind == kDocStationSurvey)) ApplyGridSetting(0);
    if (open.g_bGridSetupAfterOpen || open.bLoadAsSimpleSurvey) {
        ApplyGridSetting(0);
        open.g_bGridSetupAfterOpen = 0;
        open.bLoadAsSimpleSurvey = 0;
    }

    m_strSourcePath = path;
    if (!ReopenAfterImport(path)) {
        ShowMessage("CANNOT OPEN CURRENT DOCUMENT");
        return false;
    }
    m_bMustSaveAs = native ? 0 : 1;

    const bool geographic = m_bGeographic || open.g_bCascadeOpen || open.g_bOpenGeographic;
    m_dCoordScale = geographic && !m_bProjected ? 10000000.0 : 100.0;
    m_dCoordScaleUndo = m_dCoordScale;
    if (open.g_bOpenMetricPositions) m_dCoordScale = 100.0;
    if (m_bGpsCorrected) m_dCoordScale = 100.0;

    // The undo copies equal the survey until its first edit: they share its memory till then.
    m_pReadingArray->ShareTo(*m_pReadingUndo);
    m_pSensorArray->ShareTo(*m_pSensorUndo);
    m_pPositionArray->ShareTo(*m_pPositionUndo);
    m_pLineArray->ShareTo(*m_pLineUndo);
    m_pGrid->CopyTo(*m_pGridUndo);

    if (open.g_bCascadeOpen || (openType == kOpenQuendaLog && !m_bProjected) ||
        openType == kOpenSarvo || (openType == kOpenT430Ascii && open.g_bOpenGeographic))
        ComputeMeanPosition();

    open.g_bCascadeOpen = 0;
    return true;
}

void SurveyDoc::LoadGpsCorrection() {
    OpenContext& open = OpenState();
    if (!open.m_strGpsCorrectionCsv.empty()) m_strGpsCorrectionPath = open.m_strGpsCorrectionCsv;
    // The dialog shows only for a correction file named with its folder.
    if (m_strGpsCorrectionPath.empty() || !open.g_bCascadeOpen || !open.g_bOpenAsSurvey ||
        m_strGpsCorrectionPath.find('/') == std::string::npos)
        return;
    GpsCorrectionRequest request;
    request.fileName = FileNameOf(m_strGpsCorrectionPath);
    request.hours = m_nGpsCorrectionHours;
    request.seconds = m_nGpsCorrectionSeconds;
    if (!Ui().GpsCorrectionDialog(request)) return;

    PositioningSettings& settings = AppPositioningSettings();
    settings.m_nLocalToUtcHours = request.hours;
    settings.m_nLocalToUtcSeconds = request.seconds;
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
    if (!problem.empty()) ShowMessage(problem, MsgIcon::Warning);
    m_bGpsCorrected = 1;
    m_bProjected = m_bUtmMode = 1;
}

bool SurveyDoc::CreateContainers() {
    if (!m_pReadingArray) m_pReadingArray = std::make_unique<TReadingArray>();
    if (!m_pSensorArray) m_pSensorArray = std::make_unique<TSensorArray>();
    if (!m_pPositionArray) m_pPositionArray = std::make_unique<TPositionArray>();
    if (!m_pPauseArray) m_pPauseArray = std::make_unique<TPauseArray>();
    if (!m_pLineNoteArray) m_pLineNoteArray = std::make_unique<TFieldNoteArray>();
    if (!m_pFieldNoteArray) m_pFieldNoteArray = std::make_unique<TFieldNoteArray>();
    return RecordContainersOk();
}

bool SurveyDoc::RecordContainersOk() const {
    return m_pReadingArray && m_pReadingArray->IsOk() && m_pSensorArray && m_pSensorArray->IsOk() &&
           m_pPositionArray && m_pPositionArray->IsOk() && m_pPauseArray && m_pPauseArray->IsOk() &&
           m_pLineNoteArray && m_pLineNoteArray->IsOk() && m_pFieldNoteArray &&
           m_pFieldNoteArray->IsOk();
}

void SurveyDoc::TakeChannelList(int count, const std::vector<std::string>& names) {
    if (count < 0) return;
    m_nChannelCount = count > kMaxChannels ? kMaxChannels : count;
    for (int i = 0; i < m_nChannelCount && i < static_cast<int>(names.size()); ++i)
        SetChannelNameAndLabel(i, names[i]);
}

int SurveyDoc::Import(const std::string& path, int openType) {
    OpenContext& open = OpenState();
    ImporterFn importer = FindImporter(openType);
    if (!importer) {
        CloseOpenFile();
        ShowInvalidFormat(path);
        return 0;
    }
    const ImportReport& report = open.report;
    // Readers of instrument files that can join an airborne set as one of its parts.
    auto auxiliaryRule = [&] {
        if (open.g_bAuxiliaryLoad) {
            m_bNoSavePrompt = 1;
            open.g_bAuxiliaryLoad = 0;
            m_bMapProfiles = 0;
        } else {
            m_bMapProfiles = 1;
        }
    };
    auto loggerNames = [&] {
        if (report.channelCount >= 0)
            m_nChannelCount =
                report.channelCount > kMaxChannels ? kMaxChannels : report.channelCount;
        std::snprintf(m_szSourceName, kChannelNameSize, "%s", report.sourceName.c_str());
        std::snprintf(m_szSourceName2, kChannelNameSize, "%s", report.sourceName2.c_str());
        if (Services().NameLoggerChannels) Services().NameLoggerChannels(*this, openType);
    };

    int result = 0;
    switch (openType) {
        case kOpenT410Ascii:
            result = importer(*this, path, open);
            auxiliaryRule();
            return result;
        case kOpenT430Dump:
        case kOpenT430Ascii:
            if (openType == kOpenT430Ascii && open.g_bOpenQlx) m_bQlxDecode = 1;
            result = importer(*this, path, open);
            if (m_pSerialTextFile) std::fclose(m_pSerialTextFile);
            m_pSerialTextFile = nullptr;
            if (openType == kOpenT430Dump) m_bQlxDecode = 0;
            auxiliaryRule();
            return result;
        case kOpenQuendaLog:
            m_bNamedChannels = 0;
            m_nFileKind = open.g_iQuendaFileKind;
            result = importer(*this, path, open);
            loggerNames();
            if (!result) {
                ShowMessage("ERROR WHILE READING AIRBORNE FILE");
                return 0;
            }
            m_bNoSavePrompt = 1;
            m_bSelectableChannels = 1;
            MarkAllChannelsSelected();
            return 1;
        case kOpenXyz:
            result = importer(*this, path, open);
            TakeChannelList(report.channelCount, report.channelNames);
            if (!result) return 0;
            m_bXyzData = 1;
            m_bSelectableChannels = 1;
            MarkAllChannelsSelected();
            m_bMapProfiles = 1;
            return 1;
        case kOpenSarvo:
            m_nFileKind = open.g_iQuendaFileKind;
            result = importer(*this, path, open);
            loggerNames();
            if (!result) {
                ShowMessage("ERROR WHILE READING SARVO FILE");
                return 0;
            }
            m_bSarvo = 1;
            m_bSelectableChannels = 1;
            MarkAllChannelsSelected();
            m_bNoSavePrompt = 1;
            return 1;
        case kOpenKvr:
            result = importer(*this, path, open);
            TakeChannelList(report.channelCount, report.channelNames);
            if (!result) {
                ShowMessage("ERROR WHILE READING KVR FILE");
                return 0;
            }
            m_bKvrDatabase = 1;
            if (open.g_iKvrFormatKind == 0 || open.g_iKvrFormatKind == 1) {
                m_bProjected = m_bUtmMode = 1;
                m_pPositionArray->m_nOffsetMode = 1;
                m_pPositionArray->m_dTimeOffset = 0.0;
                open.g_bGpsOffsetMode = 1;
            } else {
                m_bProjected = m_bUtmMode = 0;
            }
            m_bSelectableChannels = 1;
            MarkAllChannelsSelected();
            m_nKvrFormatKind = open.g_iKvrFormatKind;
            m_bMapProfiles = 1;
            return 1;
        case kOpenColumnFile:
            return ImportColumnFile(path);
        case kOpenGssiProfiler:
            CloseOpenFile();
            if (!importer(*this, path, open)) {
                open.m_bGssiImportCancelled = 1;
                return 0;
            }
            m_bGssi = 1;
            TakeChannelList(report.channelCount, report.channelNames);
            m_bXyzData = 1;
            m_bSelectableChannels = 1;
            MarkAllChannelsSelected();
            m_bMapProfiles = 1;
            return 1;
        case kOpenPrefixedSerial:
            CloseOpenFile();
            importer(*this, path, open);  // goes on whatever it read
            return 1;
        case kOpenRbsLog:
            CloseOpenFile();
            importer(*this, path, open);
            if (report.rbsMode == 1) {
                m_bNoSavePrompt = 1;
                open.g_bOpenGeographic = 1;
                open.g_bCascadeOpen = 1;
                m_bGeographic = 1;
                open.g_bGpsDocumentOpen = 1;
                open.g_pGpsDocument = FindGpsDocument();
                m_bNamedChannels = 1;
                if (open.g_pGpsDocument) open.g_pGpsDocument->m_nFileKind = 1;
            }
            return 1;
        default:
            CloseOpenFile();
            ShowInvalidFormat(path);
            return 0;
    }
}

int SurveyDoc::ImportColumnFile(const std::string& path) {
    OpenContext& open = OpenState();
    const ColumnImportChoice choice = open.columnImport;
    CloseOpenFile();
    m_bNoSavePrompt = 1;
    if (choice.loadChoice <= 1) {
        open.g_bOpenGeographic = 1;
        open.g_bCascadeOpen = 1;
        m_bGeographic = 1;
        if (!choice.xyAreLonLat) m_bGpsCorrected = 1;
    }
    std::snprintf(m_szSourceName2, kChannelNameSize, "%s", "SurferImport");
    m_nFileKind = 0;
    if (!FindImporter(kOpenColumnFile)(*this, path, open)) {
        ShowMessage(
            "There were errors reading SURFER file. \nPlease check file format and try "
            "again",
            MsgIcon::Stop);
        return 0;
    }
    if (choice.loadChoice <= 1) {
        open.g_bGpsDocumentOpen = 1;
        SurveyDoc* gps = FindGpsDocument();
        open.g_pGpsDocument = gps;
        if (gps) gps->m_nFileKind = 1;
        m_bNamedChannels = 1;
        if (gps == this) {
            if (choice.useLines) {
                open.g_anKindNameCounters[1] += 3;
                open.g_bQuendaLinesLoaded = 1;
                return 1;
            }
            open.g_anKindNameCounters[1] += 2;
        }
    }
    const std::vector<std::string> lineTexts = open.report.lineTexts;
    if (open.g_bQuendaLinesLoaded || !choice.useLines || lineTexts.empty() ||
        choice.loadChoice != 2)
        return 1;

    // The START/STOP marks of the column file become the line log of the GPS document.
    TempFile lineLog = TempFile::Create("tvxbabel", TempFile::Lifetime::RemoveOnDestroy);
    if (!lineLog.ok()) return 1;
    std::string text;
    for (const std::string& line : lineTexts) text += line + "\r\n";
    bool written =
        ::write(lineLog.fd(), text.data(), text.size()) == static_cast<ssize_t>(text.size());
    lineLog.Close();
    if (!written) return 1;
    SurveyDoc* gps = FindGpsDocument();
    if (!gps) return 1;
    open.g_iQuendaFileKind = 5;
    gps->m_nFileKind = 5;
    open.g_iOpenType = kOpenQuendaLog;
    const std::string gpsSource = gps->m_strSourcePath;
    gps->OpenDocument(lineLog.path());
    gps->m_strSourcePath = gpsSource;  // the line log is gone once this returns
    open.g_iOpenType = kOpenColumnFile;
    if (gps->m_pGrid) gps->m_pGrid->UpdateBounds();
    gps->Ui().RecalcMapViews();
    return 1;
}

bool SurveyDoc::PrepareLinesAndGrid(const std::string& path) {
    OpenContext& open = OpenState();
    if (!m_bNoSavePrompt && !m_bSarvo && GetDocKind() != kDocBaseStation &&
        m_pPositionArray->GetLiveCount() == 0) {
        ShowMessage("File " + path + "\nThere are no positions in this file", MsgIcon::Warning);
        return false;
    }
    if (GetDocKind() == kDocBaseStation) {
        for (int i = 0; i < m_nChannelCount && i < kMaxChannels; ++i)
            SetChannelNameAndLabel(i, "DIURNAL_" + std::to_string(i + 1));
    }
    if (!m_pLineArray) {
        m_pLineArray = std::make_unique<TLineArray>(m_pPositionArray.get());
        if (!m_pLineArray->IsOk() || !m_pLineArray->SetCapacity(kWorkingLineCapacity)) {
            ShowMessage("CANNOT CREATE LINE ARRAY");
            return false;
        }
    }
    if (!m_pGrid)
        m_pGrid = std::make_unique<TGrid>(m_pLineArray.get(), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1);
    if (!(m_bGssi && !open.g_bCascadeOpen)) m_pGrid->BuildLines();
    AssignToLinesAfterLoad();
    return true;
}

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
