// Openers and dialogs that record what the dispatch asked of them and answer from a script.
// The openers stand in for the program's formats: a registry with the program's formats,
// File > Open lines and cascade places, whose opens are the methods below.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "import/surfer/surfer_import_settings.h"
#include "instruments/t450/t450_detection.h"
#include "model/open/format_registry.h"
#include "model/open/open_dispatch_ui.h"
#include "settings/import_settings.h"
#include "settings/shell_settings.h"

namespace tarvex::test {

class FakeOpeners {
public:
    FakeOpeners();
    FakeOpeners(const FakeOpeners&) = delete;
    FakeOpeners& operator=(const FakeOpeners&) = delete;
    virtual ~FakeOpeners() = default;
    operator const FormatRegistry&() const { return registry; }
    FormatRegistry registry;

    std::vector<std::string> calls;             // opener names in call order
    std::map<std::string, OpenResult> results;  // by name; missing: NotMine
    T450Detection t450;
    int preprocessResult = 0;
    std::string preprocessError;
    std::string preprocessOut;  // the temporary file it was given
    std::string t450OpenedPath, t450SourcePath;
    bool t450TempExistedWhileOpening = false;
    int confirmExtension = 1;
    std::string lastPath;

    std::string folderAtFirstCall;
    bool gssiImportCancels = false;  // the load of the profiler file is cancelled

    OpenResult Answer(const std::string& name, const std::string& path) {
        if (calls.empty()) folderAtFirstCall = AppShellSettings().g_strOpenPath;
        calls.push_back(name);
        lastPath = path;
        auto it = results.find(name);
        OpenResult r = it == results.end() ? OpenResult::NotMine() : it->second;
        if (name == "Gssi" && gssiImportCancels) r.explained = true;
        return r;
    }

    virtual OpenResult OpenT430BinaryFile(const std::string& p) { return Answer("T430Binary", p); }
    virtual OpenResult OpenT430AsciiFile(const std::string& p) { return Answer("T430Ascii", p); }
    virtual OpenResult OpenT410AsciiFile(const std::string& p) { return Answer("T410Ascii", p); }
    virtual T450Detection DetectT450CsvFormat(const std::string&) {
        calls.push_back("DetectT450");
        return t450;
    }
    virtual OpenResult OpenT450CsvFile(const std::string& p, const T450Detection&,
                                       const std::string& source);
    virtual int PreprocessT420GradFile(const std::string&, const std::string& out,
                                       std::string& error) {
        calls.push_back("PreprocessT420");
        preprocessOut = out;
        error = preprocessError;
        return preprocessResult;
    }
    virtual OpenResult OpenGpsPositionFile(const std::string& p) {
        return Answer("GpsPositions", p);
    }
    virtual OpenResult OpenXyzFile(const std::string& p) { return Answer("Xyz", p); }
    virtual OpenResult OpenGssiProfilerFile(const std::string& p) { return Answer("Gssi", p); }
    virtual OpenResult OpenKvrFile(const std::string& p) { return Answer("Kvr", p); }
    virtual OpenResult OpenSarvoFile(const std::string& p) { return Answer("Sarvo", p); }
    virtual OpenResult OpenQuendaFile(const std::string& p) { return Answer("Quenda", p); }
    virtual OpenResult OpenSurferFile(const std::string& p, const std::string&);
    virtual OpenResult OpenQuendaProject(const std::string& p) {
        return Answer("QuendaProject", p);
    }
    virtual OpenResult OpenSarvoProject(const std::string& p) { return Answer("SarvoProject", p); }
    virtual OpenResult OpenPrefixedSerialFile(const std::string& p) {
        return Answer("PrefixedSerial", p);
    }
    virtual OpenResult OpenRbsFile(const std::string& p) { return Answer("Rbs", p); }
    virtual int ConfirmLoggerFileExtension(const std::string&) {
        calls.push_back("ConfirmExtension");
        return confirmExtension;
    }

    // The user's header lines while the column-file opener ran, and the reading of the
    // file's lines its request handed it (none: the user's settings).
    int surferHeaderLinesSeen = -1;
    std::optional<ColumnFileReading> surferReadingSeen;
};

class FakeDialogs final : public IOpenDispatchUi {
public:
    ColumnDialogAnswer columnAnswer = ColumnDialogAnswer::Unreadable;
    std::vector<ColumnDialogPreset> columnCalls;
    std::vector<int> headerLinesSeenByDialog;    // per call: of the reading it was handed
    std::vector<int> userHeaderLinesWhileShown;  // per call: of the user's settings
    bool prefixedOk = true;
    std::string prefixedPath;  // the path the dialog hands back; empty keeps the path
    int prefixedCalls = 0;
    int splashHidden = 0;

    void HideSplash() override { ++splashHidden; }
    bool PrefixedDataDialog(PrefixedDataRequest& request) override {
        ++prefixedCalls;
        if (!prefixedPath.empty()) request.path = prefixedPath;
        request.policy = 2;
        request.prefix = "$MAG";
        request.channels = {3, 4};
        request.names = {"A", "B"};
        return prefixedOk;
    }
    ColumnDialogAnswer ColumnFileDialog(const std::string&, const ColumnDialogPreset& preset,
                                        ImportSettings& reading) override {
        columnCalls.push_back(preset);
        headerLinesSeenByDialog.push_back(reading.m_nSurferHeaderLines);
        userHeaderLinesWhileShown.push_back(AppImportSettings().m_nSurferHeaderLines);
        if (columnAnswer == ColumnDialogAnswer::Ok) {
            reading.m_nSurferHeaderLines += 1;  // the user's edit
            // OK stores the dialog's "How to load", which the IAGA preset set.
            if (preset.iaga) SurferImportSettings().iLoadMode = preset.howToLoad;
        }
        return columnAnswer;
    }
};

}  // namespace tarvex::test
