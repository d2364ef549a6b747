#include "app/open/open_dispatch.h"

#include <cstdio>
#include <exception>
#include <filesystem>

#include "app/open/file_open.h"
#include "import/iaga2002/iaga_layout.h"
#include "import/surfer/surfer_import_settings.h"
#include "model/document/open_context.h"
#include "platform/ascii_case.h"
#include "platform/message_box.h"
#include "settings/import_settings.h"
#include "settings/settings.h"
#include "settings/shell_settings.h"

namespace tarvex {
namespace {

constexpr const char* kUnknownAirborne = "UNKNOWN AIRBORNE FILE TYPE";
constexpr const char* kOneGpsDocument = "ONLY ALLOW ONE GPS OR SURFER FILE TO BE OPEN AT A TIME";

void RecordFilter(int storedType) {
    if (storedType != 0 && OpenState().m_bRecordOpenFilter)
        AppShellSettings().g_iOpenFilterIndex = storedType;
}

void ClearLoggerCounters() { OpenState().g_anKindNameCounters.fill(0); }

bool LoadsPositions(int loadMode) {
    return loadMode == kSurferPositionsAndData || loadMode == kSurferPositionsOnly;
}

// An IAGA 2002 file by its name, with the "DATE TIME DOY" line that names its columns.
IagaLayout IagaLayoutOf(const std::string& path) {
    const std::string ext = AsciiUpper(std::filesystem::path(path).extension().string());
    if (ext != ".MIN" && ext != ".SEC") return IagaLayout{};
    return ReadIagaLayout(path);
}

// The column-file settings the IAGA 2002 preset overwrites, put back however the step ends.
class IagaPreset {
public:
    explicit IagaPreset(const IagaLayout& layout) : m_applied(layout.found) {
        if (!m_applied) return;
        Settings& s = AppSettings();
        m_advanced = s.imports.m_bSurferAdvanced;
        m_timeFormat = s.imports.m_nSurferTimeFormat;
        m_comments = s.imports.m_strSurferComments;
        m_headerLines = s.imports.m_nSurferHeaderLines;
        m_scaleData = s.imports.m_dSurferScaleData;
        m_noReadings = SurferImportSettings().bIagaNoReadings;
        s.imports.m_bSurferAdvanced = 1;
        s.imports.m_nSurferTimeFormat = 2;
        s.imports.m_strSurferComments = "#";
        // The header records and comments before the column names, however many.
        s.imports.m_nSurferHeaderLines = layout.headerLines;
        s.imports.m_dSurferScaleData = 1.0;
        SurferImportSettings().bIagaNoReadings = 1;
    }
    ~IagaPreset() {
        if (!m_applied) return;
        Settings& s = AppSettings();
        s.imports.m_bSurferAdvanced = m_advanced;
        s.imports.m_nSurferTimeFormat = m_timeFormat;
        s.imports.m_strSurferComments = m_comments;
        s.imports.m_nSurferHeaderLines = m_headerLines;
        s.imports.m_dSurferScaleData = m_scaleData;
        SurferImportSettings().bIagaNoReadings = m_noReadings;
    }
    IagaPreset(const IagaPreset&) = delete;
    IagaPreset& operator=(const IagaPreset&) = delete;

private:
    bool m_applied;
    int m_advanced = 0, m_timeFormat = 0, m_headerLines = 0, m_noReadings = 0;
    std::string m_comments;
    double m_scaleData = 1.0;
};

ColumnDialogPreset DialogPresetOf(const IagaLayout& layout) {
    ColumnDialogPreset preset;
    preset.iaga = layout.found;
    preset.dataEntry = layout.dataColumn;
    return preset;
}

// An opener that throws is treated as one that declined: a broken reader must not take
// the program, and the user's other documents, down with it.
template <typename Fn>
OpenResult Guarded(const char* name, Fn&& fn) {
    try {
        return fn();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s opener failed: %s\n", name, e.what());
    } catch (...) {
        std::fprintf(stderr, "%s opener failed\n", name);
    }
    return OpenResult::NotMine();
}

}  // namespace

OpenResult OpenDispatch::OpenDocumentFile(const std::string& path) {
    m_ui.HideSplash();
    AppShellSettings().g_strOpenPath = FolderOfPath(path);
    OpenState().m_bGssiImportCancelled = 0;

    bool decided = false;
    OpenResult result = ByFlags(path, &decided);
    if (decided) return result;
    return Chain(path);
}

void OpenDispatch::RecordLine(const char* lineKey) const {
    RecordFilter(m_formats.StoredTypeOf(lineKey));
}

OpenResult OpenDispatch::ByFlags(const std::string& path, bool* decided) {
    OpenContext& open = OpenState();
    ImportSettings& settings = AppImportSettings();
    *decided = true;
    OpenResult r;

    if (open.m_bOpenQuendaProject) {
        open.m_bOpenQuendaProject = 0;
        ClearLoggerCounters();
        r = Open("quenda-project", path);
        RecordLine("quenda-project");
        return r;
    }
    if (open.m_bOpenQuendaFiles && !open.m_bOpenPrefixedSerial && !open.m_bOpenQuendaGps) {
        open.m_bOpenQuendaFiles = 0;
        if (open.m_bRecordOpenFilter && !m_formats.Confirm("quenda", path))
            return OpenResult::NotMine();
        r = Open("quenda", path);
        if (r.notMine()) ShowMessage(kUnknownAirborne);
        RecordLine("quenda-files");
        return r;
    }
    if (open.m_bOpenQuendaFiles && open.m_bOpenPrefixedSerial) {
        open.m_bOpenQuendaFiles = 0;
        open.m_bOpenPrefixedSerial = 0;
        PrefixedDataRequest request{path, settings.m_nPrefixPolicy, settings.m_strPrefixString,
                                    open.m_awSerialChannels, open.m_aSerialChannelNames};
        if (!m_ui.PrefixedDataDialog(request)) return OpenResult::NothingOpened();
        settings.m_nPrefixPolicy = request.policy;
        settings.m_strPrefixString = request.prefix;
        open.m_awSerialChannels = request.channels;
        open.m_aSerialChannelNames = request.names;
        r = Open("prefixed-serial", request.path);
        if (r.notMine()) ShowMessage(kUnknownAirborne);
        RecordLine("prefixed-serial");
        return r;
    }
    if (open.m_bOpenQuendaFiles && open.m_bOpenQuendaGps) {
        r = Open("quenda", path);
        if (r.notMine()) ShowMessage(kUnknownAirborne);
        open.m_bOpenQuendaGps = 0;  // the files flag stays: the next file asks for its extension
        RecordLine("quenda-files");
        return r;
    }
    if (open.m_bOpenRbs) {
        r = Open("rbs", path);
        if (r.notMine()) ShowMessage(kUnknownAirborne);
        open.m_bOpenRbs = 0;
        RecordLine("rbs");
        return r;
    }
    if (open.m_bOpenCsv) {
        open.m_bOpenCsv = 0;
        r = Open("xyz", path);
        if (r.kind == OpenResult::Kind::NothingOpened) ShowMessage("CANNOT OPEN GSSI CSV FILE");
        if (r.notMine()) return NotOfTheChosenKind(path, "csv");
        RecordLine("csv");
        return r;
    }
    if (open.m_bOpenGssiProfiler) {
        open.m_bOpenGssiProfiler = 0;
        r = Open("gssi-profiler", path);
        if (r.kind == OpenResult::Kind::NothingOpened && !open.m_bGssiImportCancelled)
            ShowMessage("CANNOT OPEN GSSI PROFILER FILE");
        if (r.notMine()) return NotOfTheChosenKind(path, "gssi-profiler");
        RecordLine("gssi-profiler");
        return r;
    }
    if (open.m_bOpenSarvoProject) {
        open.m_bOpenSarvoProject = 0;
        ClearLoggerCounters();
        r = Open("sarvo-project", path);
        RecordLine("sarvo-project");
        return r;
    }
    if (open.m_bOpenSarvoFiles) {
        if (!m_formats.Confirm("sarvo", path)) return OpenResult::NotMine();
        open.m_bOpenSarvoFiles = 0;
        r = Open("sarvo", path);
        if (r.kind == OpenResult::Kind::NothingOpened) ShowMessage("CANNOT OPEN SARVO FILE");
        if (r.notMine()) return NotOfTheChosenKind(path, "sarvo-files");
        RecordLine("sarvo-files");
        return r;
    }
    if (open.m_bOpenKvr) {
        open.m_bOpenKvr = 0;
        r = Open("kvr", path);
        if (r.kind == OpenResult::Kind::NothingOpened) ShowMessage("CANNOT OPEN KVR FILE");
        if (r.notMine()) return NotOfTheChosenKind(path, "kvr");
        RecordLine("kvr");
        return r;
    }
    if (open.m_bOpenSurfer) return ColumnFileStep(path);
    if (!open.m_strDirectLine.empty()) {
        const std::string line = std::move(open.m_strDirectLine);
        open.m_strDirectLine.clear();
        const FileFormat* format = m_formats.FormatOfLine(line);
        r = format ? Open(format->key.c_str(), path) : OpenResult::NotMine();
        if (r.notMine()) return NotOfTheChosenKind(path, line.c_str());
        RecordLine(line.c_str());
        return r;
    }

    *decided = false;
    return OpenResult::NotMine();
}

OpenResult OpenDispatch::NotOfTheChosenKind(const std::string& path, const char* lineKey) {
    const std::string name = std::filesystem::path(path).filename().string();
    const OpenFilterLine* line = m_formats.LineOfKey(lineKey);
    const std::string text = name + " is not of the kind chosen in File > Open (" +
                             (line ? line->description : std::string(lineKey)) +
                             ").\n\nOpen it as the kind of file it is?";
    if (ShowMessage(text, MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::Yes) != MsgAnswer::Yes)
        return OpenResult::Cancelled();
    return Chain(path);
}

OpenResult OpenDispatch::ColumnFileStep(const std::string& path) {
    {
        const IagaLayout iaga = IagaLayoutOf(path);
        IagaPreset preset(iaga);  // restored on every way out of this block
        switch (m_ui.ColumnFileDialog(path, DialogPresetOf(iaga))) {
            case ColumnDialogAnswer::Unreadable:
                break;
            case ColumnDialogAnswer::Cancel:
                return OpenResult::Cancelled();
            case ColumnDialogAnswer::Ok:
                // Only a second track is refused: a data-only or base-station file is
                // loaded beside the GPS survey it belongs to.
                if (OpenState().g_bGpsDocumentOpen &&
                    LoadsPositions(SurferImportSettings().iLoadMode)) {
                    ShowMessage(kOneGpsDocument);
                    return OpenResult::NothingOpened();
                }
                return Open("column-file", path);
        }
    }
    return Chain(path);
}

OpenResult OpenDispatch::Chain(const std::string& path) {
    for (const FormatRegistry::Step& step : m_formats.Cascade()) {
        if (!*step.open) continue;
        OpenResult r = Guarded(step.step->name.c_str(), [&] { return (*step.open)(path); });
        if (r.notMine()) continue;
        if (step.step->storedTypeOnClaim) RecordFilter(step.step->storedTypeOnClaim());
        return r;
    }
    return ColumnFileFallback(path);
}

OpenResult OpenDispatch::ColumnFileFallback(const std::string& path) {
    if (OpenState().g_bGpsDocumentOpen) {
        ShowMessage(kOneGpsDocument);
        return OpenResult::NothingOpened();
    }
    OpenState().importer = "column-file";
    // The later files of the same File > Open selection are offered to the column dialog
    // first; the selection clears the flag when it ends, and a file opened any other way
    // never leaves it behind.
    if (OpenState().g_bInFileOpenSelection) OpenState().m_bOpenSurfer = 1;
    OpenResult r = OpenResult::NotMine();
    {
        const IagaLayout iaga = IagaLayoutOf(path);
        IagaPreset preset(iaga);
        if (m_ui.ColumnFileDialog(path, DialogPresetOf(iaga)) == ColumnDialogAnswer::Ok)
            r = Open("column-file", path);
    }
    if (r.notMine()) {
        OpenState().importer.clear();
        ShowMessage("UNKNOWN FILE TYPE");
    }
    return r;
}

}  // namespace tarvex
