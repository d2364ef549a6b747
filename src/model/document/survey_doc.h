// One open survey (or one imported foreign file): its record arrays, the survey grid, the
// one-level undo copies, the channel names, the instrument set-up block and the
// per-document settings that importers, views, filters and exports read and write
// directly. The desktop program's document class derives from it and adds only the
// framework glue; everything the document does happens here, headless.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "model/document/doc_ui.h"
#include "model/document/filter_document.h"
#include "model/load/document_load.h"
#include "model/records/kvr_reconstruction_setup.h"
#include "model/records/kvr_records.h"
#include "model/records/position.h"
#include "model/records/serial_text.h"
#include "model/records/spectral_model.h"
#include "platform/refused_lines.h"
#include "settings/additional_shift.h"

namespace tarvex {

class TReadingArray;
class TSensorArray;
class TPositionArray;
class TLineArray;
class TPauseArray;
class TFieldNoteArray;
class TGrid;
class CGpsDiff;  // GPS correction table (positioning)
struct DocumentImporter;
class Smooth;  // spline smoothing of the map view

// Usable entries of the channel tables. One more entry follows each table: entry 1544 of
// the names is the source name, of the labels the second source name.
constexpr int kMaxChannels = 1544;
constexpr int kChannelNameSize = 32;  // 31 characters and the NUL
constexpr int kSetupBlockSize = 99;

// Document kinds (low four bits of the set-up block's first byte).
enum DocKind {
    kDocEmpty = 0,
    kDocSimpleSurvey = 1,
    kDocMappedSurvey = 2,
    kDocBaseStation = 3,
    kDocStationSurvey = 4,
};

// How a survey's marks count their readings in a station file. The T-430 counts, on each mark,
// the readings recorded since the mark before it in time; every other importer gives each mark
// the readings it owns, and a saved file keeps that count.
enum class MarkReadingCounts {
    AsImported,         // each mark's own count (TPosition::GetReadingCount)
    SinceMarkBeforeIt,  // the readings since the mark before it in time (the T-430's files)
};

class SurveyDoc : public IFilterDocument {
public:
    SurveyDoc();
    ~SurveyDoc() override;
    SurveyDoc(const SurveyDoc&) = delete;
    SurveyDoc& operator=(const SurveyDoc&) = delete;

    // --- the desktop's part -------------------------------------------------------------
    void SetUi(IDocUi* ui) { m_pUi = ui; }
    IDocUi& Ui();

    // The framework's modified flag and path name live here, so the logic can use them.
    bool IsModified() const { return m_bModified; }
    virtual void SetModifiedFlag(bool modified) { m_bModified = modified; }
    void SetModifiedFlag() override { SetModifiedFlag(true); }
    const std::string& GetPathName() const { return m_strPathName; }
    // The name is also noted in the open documents' files (platform/open_document_files.h),
    // which no writer but the document's own Save may replace while it is open.
    virtual void SetPathName(const std::string& path);

    // --- opening (OnOpenDocument) --------------------------------------------------------
    // Creates the containers, runs the importer the open names in `load` and prepares lines,
    // grid, notes and undo copies; the importer's report is left in `load`. False when the
    // document cannot open (the caller discards it).
    bool OpenDocument(const std::string& path, DocumentLoad& load);
    // The same with the load handed over by LoadNextWith (a template's open), or with none:
    // nothing is named, so nothing opens.
    bool OpenDocument(const std::string& path);
    void LoadNextWith(DocumentLoad* load) { m_pNextLoad = load; }

    // --- one-level undo --------------------------------------------------------------------
    int SaveUndo(const std::string& name, int kind) override;
    int Undo();
    void UndoAndRefresh() override;

    // --- saving and closing ------------------------------------------------------------------
    int Save();
    int SaveAs();
    // Asked before the document closes: true to go on closing.
    bool SaveModified();
    int WriteStnFile(const std::string& path, int flag);

    // --- commands (the Filter menu's commands are the processing subsystem's; the window
    // registers them all as the document's commands, model/ui/doc_commands.h) --------------
    void OnExportFieldNotes();
    // Menu enable rule of the field-note export (the filters' are beside the filters).
    bool CanExportFieldNotes() const;

    void RefreshAllViews() override { Ui().RefreshAllViews(); }
    void RedrawMapViews() { Ui().RedrawMapViews(); }
    int IsSarvo() const { return m_bSarvo; }

    // What the filters see of the document.
    TReadingArray* ReadingArray() override { return m_pReadingArray.get(); }
    TPositionArray* PositionArray() override { return m_pPositionArray.get(); }
    int ChannelCount() const override { return m_nChannelCount; }
    bool HoldsMissingValueMarks() const override { return m_bKvrDatabase != 0; }
    int& Flag(FilterFlag flag) override;
    int& UndoAvailable() override { return m_bUndoAvailable; }
    int& MaxSpikeReadings() override { return m_nMaxSpikeReadings; }
    double& PeakThreshold() override { return m_dPeakThreshold; }

    // --- pauses and notes on lines -------------------------------------------------------------
    int AssignToLinesAfterLoad();
    int ReassignToLines();
    int UpdateFieldNotes();

    // --- grid set-up and reading transforms ------------------------------------------------------
    int ApplyGridSetting(int ask);
    void TransformToMedianDeviation();
    int UseUndeletedReadings(int on);

    // --- the set-up block
    // --------------------------------------------------------------------------
    uint8_t GetDocKindByte() const { return m_abySetup[0]; }
    void SetDocKindByte(uint8_t kind) { m_abySetup[0] = kind; }
    int GetDocKind() const { return m_abySetup[0] & 0x0F; }
    int32_t GetReadingRecords() const { return GetSetupInt(kReadingRecordsOffset); }
    void SetReadingRecords(int32_t n) { SetSetupInt(kReadingRecordsOffset, n); }
    int32_t GetRecords() const { return GetSetupInt(kRecordsOffset); }
    void SetRecords(int32_t n) { SetSetupInt(kRecordsOffset, n); }

    // --- channel tables
    // ------------------------------------------------------------------------------ Both write a
    // NUL-terminated text cut to 31 characters; indexes outside the tables are ignored.
    void SetChannelName(int index, const std::string& name);
    void SetChannelLabel(int index, const std::string& label);
    void SetChannelNameAndLabel(int index, const std::string& text);
    void MarkAllChannelsSelected();

    // ==== members
    // ===================================================================================
    int m_bMustSaveAs = 0;
    double m_dCoordScale = 100.0;
    double m_dCoordScaleUndo = 100.0;

    std::unique_ptr<TReadingArray> m_pReadingArray;
    std::unique_ptr<TSensorArray> m_pSensorArray;
    std::unique_ptr<TPositionArray> m_pPositionArray;
    std::unique_ptr<TLineArray> m_pLineArray;
    std::unique_ptr<TPauseArray> m_pPauseArray;
    std::unique_ptr<TFieldNoteArray> m_pLineNoteArray;
    std::unique_ptr<TFieldNoteArray> m_pFieldNoteArray;
    // Serial-text records of a station file in file order; never edited, saved back as read.
    std::vector<TSerialText> m_aSerialTexts;
    std::unique_ptr<TFieldNoteArray> m_pFieldNoteUndo;
    std::unique_ptr<TGrid> m_pGrid;
    std::unique_ptr<TReadingArray> m_pReadingUndo;
    std::unique_ptr<TReadingArray> m_pReadingSpare;
    std::unique_ptr<TReadingArray> m_pReadingAside;
    std::unique_ptr<TSensorArray> m_pSensorUndo;
    std::unique_ptr<TSensorArray> m_pSensorSpare;
    std::unique_ptr<TPositionArray> m_pPositionUndo;
    std::unique_ptr<TLineArray> m_pLineUndo;
    std::unique_ptr<TGrid> m_pGridUndo;
    std::shared_ptr<Smooth> m_pSmooth;
    int m_bSmoothing = 0;  // the position-smoothing window is open
    std::shared_ptr<CGpsDiff> m_pGpsDiff;
    std::string m_strGpsCorrectionPath;
    int m_nGpsCorrectionHours = 0;  // local time to UTC, first shown in the GPS dialog
    int m_nGpsCorrectionSeconds = 0;
    std::FILE* m_pOpenFile = nullptr;  // the file being imported, during the open only

    uint8_t m_abySetup[kSetupBlockSize] = {};

    int m_bDespiked = 0;
    int m_bDropOutsRemoved = 0;
    int m_bDropOutsInterpolated = 0;
    int m_bDuplicateTimesSmoothed = 0;
    int m_bGeographic = 0;
    int m_bGeographicUndo = 0;
    int m_bHasGps = 0;
    std::string m_strSourcePath;
    std::string m_strUndoText = "&Undo";
    int m_bUndoAvailable = 0;
    int m_bSplineSmoothed = 0;
    int m_nUndoKind = 0;
    int m_bPositionsSelected = 0;  // map-view geometry state, kept with geometry snapshots
    // What the map's last hit test found under the pointer: the line (twice, as the edits
    // read it), two position indices and the kind (0 line end, 1 line start, 2 interior
    // position, 3 segment, 4 grid). A line end or start holds the line's first and last
    // position; an interior position holds itself twice; a segment its two ends.
    int m_nHitLine = 0;
    int m_nHitLine2 = 0;
    int m_nHitPos = 0;
    int m_nHitPos2 = 0;
    int m_nHitKind = 0;
    int m_bDespikedUndo = 0;
    int m_bDropOutsRemovedUndo = 0;
    int m_bDropOutsInterpolatedUndo = 0;
    int m_bDuplicateTimesSmoothedUndo = 0;
    int m_bPositionsSelectedUndo = 0;
    int m_bNoSavePrompt = 0;
    int m_bNamedChannels = 0;
    int m_bSelectableChannels = 0;
    int m_abChannelSelected[kMaxChannels + 1] = {};
    int m_bProjected = 0;
    int m_bProjectedUndo = 0;
    // Projected in UTM metres. Set with m_bProjected, except that a projection into a PROJ
    // system is projected without being UTM. A new document starts in the program's UTM
    // mode, so its map projects it on opening when it lies in the chosen zone.
    int m_bUtmMode = 0;
    int m_bGpsCorrected = 0;
    int m_nFileKind = 0;
    int m_nChannelCount = 3;
    char m_aChannelNames[kMaxChannels + 1][kChannelNameSize] = {};
    char (&m_szSourceName)[kChannelNameSize] = m_aChannelNames[kMaxChannels];
    char m_aChannelLabels[kMaxChannels + 1][kChannelNameSize] = {};
    char (&m_szSourceName2)[kChannelNameSize] = m_aChannelLabels[kMaxChannels];
    std::string m_strExportFile;
    std::string m_strProfileListFile;
    int m_bSelectedForExport = 0;
    int m_nPlotChannelCount = 0;
    int m_aPlotChannels[kMaxChannels] = {};
    int m_nImportReadings = 0;
    int m_nImportRecords = 0;
    int m_nMaxSpikeReadings = 1;
    double m_dPeakThreshold = 5000000.0;
    int m_bXyzData = 0;
    int m_bSarvo = 0;
    int m_nKvrFormatKind = 0;
    int m_bKvrDatabase = 0;
    // The line headers and LAG records of the KVR database the survey was read from, in file
    // order: the KVR export writes them back as read where a line kept its number and lag.
    std::vector<kvr::LineStartAsRead> m_kvrLinesAsRead;
    // The damaged records the database's file holds and the survey left out when it was
    // opened: a Save over that file tells that they are no longer in it.
    RefusedLines m_kvrRefusedAtOpen{"record"};
    int m_bMapProfiles = 0;
    int m_bExtraChannel = 0;       // the last channel is left out of sensor selections
    int m_bRemoteBaseStation = 0;  // remote base-station data: the map shows its own background
    // Buffers of the resistivity, map and 3-D gridding tools.
    std::vector<double> m_pResvX, m_pResvY, m_pResvNFactor, m_pResvRho;
    std::vector<int> m_pResvReadingIndex, m_pResvPositionIndex;
    std::vector<int> m_pResvLineList, m_pResvReceiverList;
    int m_nResvPoints = 0;
    // The lines (note indices, receivers) last marked for File > Export: the next
    // pseudosection takes them when no line is selected on the map.
    std::vector<int> m_aResvExportNotes, m_aResvExportReceivers;
    // What the contour view makes of the points: 0 a plan of X and Y, 1 a pseudosection
    // along X, 2 along Y, 3 along the lines' mean direction, 4 along a path.
    int m_iPseudoSection = 0;
    // Where this document's channels start in the channel list of a contour window over the
    // GPS track it was recorded against.
    int m_nMergeChannelBase = 0;
    int16_t m_nBaseYear = 94;
    std::vector<TAdditionalShift> m_aAdditionalShifts;  // own copy of the program-wide list
    int m_bMultiSensor = 0;
    int m_nQlxChannels = 0;
    int m_nQlxValues = 1;
    // The document's own Aurix state, from its file: -1 magnetic data, 0 two Aurix EM
    // channels, 1 median removed and absolute values summed.
    int m_nAurixMethod = -1;
    bool HoldsAurixData() const { return m_nAurixMethod >= 0; }
    // Resistivity receivers are what the loader records as the multi-sensor values: a
    // multi-receiver survey carries one value per receiver with every reading.
    bool HasMultipleReceivers() const { return m_bMultiSensor != 0; }
    int ReceiverCount() const { return m_bMultiSensor ? std::max(1, m_nQlxValues) : 1; }
    // Resistivity plots show log10 of the apparent resistivity.
    int m_bResvLog10 = 0;
    // Each position carries its own readings (rather than readings logged between positions).
    int m_bReadingsAtPositions = 0;
    // The stretch a new profile window shows; set before the window is opened.
    TPosition m_posPlotFirst;
    TPosition m_posPlotSecond;
    // The spectral model of the spectrum display and its estimation settings (started from
    // the last ones used in this run).
    TSpectralModel m_SpectralModel;
    TSpectrumSettings m_SpectrumSettings;
    // The gradiometer field reconstruction: its set-up and the line numbers chosen last.
    TKvrReconstructionSetup m_KvrReconstruction;
    std::vector<int16_t> m_awReconstructionLines;
    int m_bAurixMethodSet = 0;
    std::vector<int> m_aFlagReadings;  // per user flag, the index of the reading carrying it
    std::FILE* m_pSerialTextFile = nullptr;
    std::string m_strSerialTempFile;
    int m_nSerialExportMode = 0;  // column exports: 0 none, 1 raw serial text, 2 every channel
    int m_nSerialChannel = -1;
    int m_nSerialValues = 0;
    std::vector<int> m_awSerialChannels;
    std::vector<std::string> m_aSerialChannelNames;
    double m_dSampleInterval = 1.0;
    int m_bPositionTimesFromReadings = 0;
    // What a mark line's reading count means when the survey is saved as a station file.
    MarkReadingCounts m_eMarkReadingCounts = MarkReadingCounts::AsImported;
    int m_bGssi = 0;
    int m_bQlxDecode = 0;
    double m_dMeanLongitude = 0.0;
    double m_dMeanLatitude = 0.0;
    double m_dMeanLongitudeUndo = 0.0;
    double m_dMeanLatitudeUndo = 0.0;

    // --- multi-channel export choices (the export dialogs fill them, the engine reads them)
    // Per channel 1 = export it; documents with diurnal channels append one more block of
    // the same length for the diurnally corrected copies.
    std::vector<int> m_aChannelExport;
    int m_bDiurnalChannels = 0;        // labels of the corrected copies follow the channel labels
    int m_bTwoCoordinateChannels = 0;  // a GPS track with X and Y only (no quality/HDOP/height)
    int m_bExportProfile = 0;          // write the Plinto profile list beside the data file
    std::vector<int> m_aProfileChannels;  // channels on the Plinto profile list
    std::vector<int> m_aProfileColumns;   // their column numbers in the export being written
    int m_aKvrFieldMap[16] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int m_bFlaggedOnly = 0;
    int m_bCoordinatePairs = 0;
    int m_nTimeItem = -1;         // list item of "TIME" in the export dialogs
    int m_nFirstExportItem = -1;  // list item of this document's first channel there

    // An importer's channel count and names, fitted into the channel tables (a count below 0:
    // the importer reported no list).
    void TakeChannelList(int count, const std::vector<std::string>& names);
    // Closes m_pOpenFile: for the importers that open the file their own way.
    void CloseOpenFile();

    // True while every record container of the survey has kept every record given to it;
    // a container that could not has told the user why.
    bool RecordContainersOk() const;

protected:
    // The framework's own open after the import (the wx document re-reads nothing, but the
    // file must still be there). False when the file cannot be opened again.
    virtual bool ReopenAfterImport(const std::string& path);

private:
    static constexpr int kReadingRecordsOffset = 42;
    static constexpr int kRecordsOffset = 46;
    int32_t GetSetupInt(int offset) const;
    void SetSetupInt(int offset, int32_t value);

    // Steps of OpenDocument.
    void LoadGpsCorrection(const OpenOptions& options);
    bool CreateContainers();
    int Import(const std::string& path, const DocumentImporter* importer, DocumentLoad& load);
    bool PrepareLinesAndGrid(const std::string& path, const OpenOptions& options);
    bool CreateUndoContainers();
    bool CopyReadingsForUndo();
    bool CopyGeometryForUndo();
    bool RestoreReadingsFromUndo();
    bool RestoreGeometryFromUndo();
    void ComputeMeanPosition();

    bool m_bModified = false;
    std::string m_strPathName;
    IDocUi* m_pUi = nullptr;
    DocumentLoad* m_pNextLoad = nullptr;
};

// Resistivity data: the document has per-line notes (the array geometry of each line).
bool HasLineNotes(const SurveyDoc& doc);

// The channel count kept to what the channel tables hold: a damaged file may claim more
// channels than that, or fewer than none.
inline int ChannelCountOf(const SurveyDoc& doc) {
    return std::clamp(doc.m_nChannelCount, 0, kMaxChannels);
}

}  // namespace tarvex
