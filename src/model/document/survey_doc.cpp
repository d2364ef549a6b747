/*
 * Covers the start and end of a document's life and its small accessors. The constructor copies
 * the program-wide settings into the document and registers it; the destructor takes it out of the
 * registries, frees its containers, gives back what it held in the run's session and removes its
 * serial text file. In between, the channel tables and the set-up block are written through
 * bounded text copies and fixed byte-order integers.
 */
#include "model/document/survey_doc.h"

#include <cstring>

#include "model/containers/field_note_array.h"
#include "model/containers/pause_array.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"
#include "model/document/document_registry.h"
#include "model/document/run_session.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"
#include "platform/open_document_files.h"
#include "settings/document_settings.h"
#include "settings/kvr_settings.h"
#include "settings/positioning_settings.h"

namespace tarvex {
namespace {

// Shared by the documents that have no interface set, so Ui() can return a reference in headless
// use as well.
NullDocUi g_nullUi;

// Cuts the text to 31 bytes: a 40-character name fills entry[0] to entry[30] and the NUL goes to
// entry[31]. Bytes after the NUL keep their old content, so an entry must be read as a C string
// and not compared as a whole.
void CopyName(char (&entry)[kChannelNameSize], const std::string& text) {
    std::size_t n = text.size() < kChannelNameSize - 1 ? text.size() : kChannelNameSize - 1;
    std::memcpy(entry, text.data(), n);
    entry[n] = '\0';
}

}  // namespace

SurveyDoc::SurveyDoc() {
    const PositioningSettings& positioning = AppPositioningSettings();
    m_nGpsCorrectionHours = positioning.m_nLocalToUtcHours;
    m_nGpsCorrectionSeconds = positioning.m_nLocalToUtcSeconds;
    m_nMaxSpikeReadings = LastUsedDespikeSettings().maxSpikeReadings;
    m_dPeakThreshold = LastUsedDespikeSettings().peakThreshold;
    m_dSampleInterval = AppDocumentSettings().g_dSampleInterval;
    m_aAdditionalShifts = positioning.g_aAdditionalShifts;
    m_bUtmMode = positioning.g_bOffsetUseUtm;
    m_SpectralModel = ProcessSpectralModel();
    m_SpectrumSettings = ProcessSpectrumSettings();
    // Must follow the copy of the process model above, which would overwrite stored values put in
    // before it.
    TakeStoredModelValues(AppKvrSettings(), m_SpectralModel);
    m_KvrReconstruction = ReconstructionSetupOf(AppKvrSettings());
    // Names for the three channels a new document starts with (m_nChannelCount is 3).
    SetChannelName(0, "Sensor 1");
    SetChannelName(1, "Sensor 2");
    SetChannelName(2, "Pseudo Gradient (2-1)");
    // Comes last, so the registry receives a document whose settings are already filled in.
    RegisterDocument(this);
}

void SurveyDoc::SetPathName(const std::string& path) {
    m_strPathName = path;
    NoteOpenDocumentFile(this, path);
}

SurveyDoc::~SurveyDoc() {
    // The document leaves the registries first, while its members are still whole.
    UnregisterDocument(this);
    ForgetOpenDocument(this);
    CloseOpenFile();

    m_pReadingArray.reset();
    std::fprintf(stderr, "Reading array has been deleted\n");
    m_pSensorArray.reset();
    m_pPositionArray.reset();
    m_pGrid.reset();  // before the lines it looks at
    m_pLineArray.reset();
    m_pPauseArray.reset();
    m_pLineNoteArray.reset();
    m_pFieldNoteArray.reset();
    // The undo pair goes in the same order as the live one, grid before lines.
    m_pGridUndo.reset();
    m_pLineUndo.reset();
    m_pReadingUndo.reset();
    m_pReadingSpare.reset();
    m_pReadingAside.reset();
    m_pSensorUndo.reset();
    m_pSensorSpare.reset();
    m_pPositionUndo.reset();
    m_pFieldNoteUndo.reset();
    m_pSmooth.reset();
    m_pGpsDiff.reset();

    // A GPS document, or a KVR database of positions, held the run's one GPS document.
    if (m_nFileKind == 1 || m_nKvrFormatKind == 2 || m_nKvrFormatKind == 3) {
        ThisRun().gpsDocumentOpen = false;
        ThisRun().quendaLinesLoaded = false;
    }
    // Nobody may reach this document through the GPS pointer once it is gone.
    if (ThisRun().gpsDocument == this) ThisRun().gpsDocument = nullptr;
    // The file kind is used as an array index, so a kind outside 0 to 23 has no counter to
    // restart.
    if (m_nFileKind >= 0 && m_nFileKind < kLoggerFileKinds)
        ThisRun().kindNameCounters[m_nFileKind] = 0;

    // Closed before the removal, as Windows does not delete an open file. The name is tested on
    // its own because CloseSerialTextFile may already have closed the stream and left the file in
    // place.
    if (m_pSerialTextFile) std::fclose(m_pSerialTextFile);
    m_pSerialTextFile = nullptr;
    if (!m_strSerialTempFile.empty()) std::remove(m_strSerialTempFile.c_str());
    std::fprintf(stderr, "tarvexdoc deleted %p\n", static_cast<void*>(this));
}

IDocUi& SurveyDoc::Ui() { return m_pUi ? *m_pUi : g_nullUi; }

// Puts the value together from its lowest byte up, so the result depends neither on the machine's
// byte order nor on alignment: bytes 01 02 00 00 give 513. The offset is not checked; four bytes
// from it must lie inside the 99-byte block.
int32_t SurveyDoc::GetSetupInt(int offset) const {
    const uint8_t* p = m_abySetup + offset;
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 |
                                static_cast<uint32_t>(p[3]) << 24);
}

void SurveyDoc::SetSetupInt(int offset, int32_t value) {
    // Shifting the unsigned form keeps negative values exact: -1 is stored as four FF bytes and
    // read back as -1.
    uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) m_abySetup[offset + i] = static_cast<uint8_t>(v >> (8 * i));
}

void SurveyDoc::SetChannelName(int index, const std::string& name) {
    // Index kMaxChannels is refused although the array has that entry, because it holds the source
    // name.
    if (index >= 0 && index < kMaxChannels) CopyName(m_aChannelNames[index], name);
}

void SurveyDoc::SetChannelLabel(int index, const std::string& label) {
    if (index >= 0 && index < kMaxChannels) CopyName(m_aChannelLabels[index], label);
}

void SurveyDoc::SetChannelNameAndLabel(int index, const std::string& text) {
    SetChannelName(index, text);
    SetChannelLabel(index, text);
}

void SurveyDoc::MarkAllChannelsSelected() {
    // The count may exceed the tables, so it is cut here. Flags past the count keep their state,
    // and a negative count marks nothing.
    int n = m_nChannelCount < kMaxChannels ? m_nChannelCount : kMaxChannels;
    for (int i = 0; i < n; ++i) m_abChannelSelected[i] = 1;
}

void SurveyDoc::CloseOpenFile() {
    if (m_pOpenFile) std::fclose(m_pOpenFile);
    // Lets an importer close the file early and the destructor call this again without a double
    // close.
    m_pOpenFile = nullptr;
}

bool SurveyDoc::ReopenAfterImport(const std::string& path) {
    // Opened only to prove that the file is still there; nothing is read. On failure the modified
    // flag stays as it was.
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    SetModifiedFlag(false);
    return true;
}

}  // namespace tarvex
