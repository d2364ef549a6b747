/*
 * Keeps one process-wide harness that registers the importers, formats and station saving once,
 * and runs the inputs against it. An InputRun resets the settings first; the input is then written
 * to a private folder and sent through the open dispatch, and the harness's template opener stores
 * the documents it opens. The importers are wrapped so that a run also records whether the
 * expected one was reached. When the InputRun ends, the documents and messages are dropped, so
 * returned document pointers must not be used after it.
 */
#include "fuzz_harness.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/open/file_open.h"
#include "app/open/open_dispatch.h"
#include "export/station_save/stn_save.h"
#include "import/gssi/gssi_import.h"
#include "import/gssi/gssi_opener.h"
#include "import/prefixed/prefixed_opener.h"
#include "import/surfer/import_surfer.h"
#include "import/surfer/surfer_import_settings.h"
#include "import/surfer/surfer_opener.h"
#include "import/xyz/import_xyz.h"
#include "import/xyz/xyz_opener.h"
#include "instruments/dump/dump_importer.h"
#include "instruments/dump/t430_binary_opener.h"
#include "instruments/rbs/rbs_opener.h"
#include "instruments/station/import_430_ascii.h"
#include "instruments/station/t430_ascii_opener.h"
#include "kvr/kvr_import.h"
#include "kvr/kvr_opener.h"
#include "model/document/doc_ui.h"
#include "model/document/importer_registry.h"
#include "model/document/run_session.h"
#include "model/document/survey_doc.h"
#include "model/load/document_load.h"
#include "model/open/document_templates.h"
#include "model/open/format_registry.h"
#include "model/open/open_dispatch_ui.h"
#include "platform/app_pcre.h"
#include "platform/folders.h"
#include "positioning/gps_parsing/app_regex_patterns.h"
#include "settings/settings.h"
#include "support/scripted_messages.h"

namespace tarvex::fuzz {
namespace {

namespace fs = std::filesystem;

struct Harness {
    Harness() {
        folder = fs::temp_directory_path() / ("tarvex-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        // Temporary files of the readers land in the private folder too.
        ::setenv("TMPDIR", folder.c_str(), 1);
        // Importers are registered before the formats, because NoteWhenRead wraps an importer's
        // read function and needs the real one in place.
        RegisterDumpImporter();
        RegisterT430AsciiImporter();
        RegisterColumnFileImporter();
        RegisterXyzImporter();
        RegisterGssiImporter();
        RegisterKvrImporter();
        for (FileFormat format :
             {T430BinaryFormat(), T430AsciiFormat(), KvrFormat(), ColumnFileFormat(), XyzFormat(),
              GssiProfilerFormat(), PrefixedSerialFormat(), RbsFormat()}) {
            // Copied first, since the format is moved from when it is installed.
            const std::string key = format.key;
            Formats().Install(std::move(format));
            NoteWhenRead(key);
        }
        RegisterStationSaving();
        // Whatever the template kind, a plain SurveyDoc is opened. Only one that opens is stored
        // and returned; a failed one is destroyed here and the caller gets null.
        TemplateOpener() = [this](TemplateKind, const std::string& path, DocumentLoad& load,
                                  bool) -> SurveyDoc* {
            auto doc = std::make_unique<SurveyDoc>();
            doc->SetUi(&ui);
            if (!doc->OpenDocument(path, load)) return nullptr;
            documents.push_back(std::move(doc));
            return documents.back().get();
        };
    }
    ~Harness() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // The format's importer notes that it ran, then reads as it would.
    void NoteWhenRead(const std::string& key) {
        // The first call takes the present read function out by putting null in its place; the
        // second installs the wrapper, which holds the original by value.
        ImporterFn read = ReplaceImporterRead(key, nullptr);
        ReplaceImporterRead(
            key, [this, key, read](SurveyDoc& doc, const std::string& path, DocumentLoad& open) {
                // The flag is set before reading, so a reader that then rejects the file still
                // counts as reached.
                if (key == reached.expected || reached.expected == "*") reached.ran = true;
                return read(doc, path, open);
            });
    }

    fs::path folder;
    test::ScriptedMessages messages;  // every question gets its default answer
    NullDocUi ui;                     // every document dialog is cancelled
    // Declared after ui, which the documents are given a pointer to, so that they are destroyed
    // before it.
    std::vector<std::unique_ptr<SurveyDoc>> documents;
    RegisteredOpenDialogs dialogs;
    ReaderReached reached;
};

Harness& TheHarness() {
    static Harness harness;
    return harness;
}

}  // namespace

InputRun::InputRun() {
    TheHarness().reached = {};
    ResetSettings();
    ResetThisRun();
    SurferImportSettings() = TSurferImportSettings{};
    SurferDefaultStart() = 0;  // no clock: the same input runs the same way every time
}

// The documents go while the program's registries are still there (not at exit).
InputRun::~InputRun() {
    Harness& h = TheHarness();
    // TARVEX_FUZZ_MESSAGES=1 shows what the program said to the user, to look at one input.
    if (const char* show = std::getenv("TARVEX_FUZZ_MESSAGES"); show && *show == '1')
        for (const std::string& text : h.messages.texts())
            std::fprintf(stderr, "message: %s\n", text.c_str());
    h.documents.clear();
    h.messages.Clear();
}

std::string WriteFile(const std::string& name, std::string_view bytes) {
    const fs::path path = TheHarness().folder / name;
    // The temporary stream closes at the end of this statement, so the writing is finished before
    // the path is returned.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), std::streamsize(bytes.size()));
    return path.string();
}

std::string WriteFile(const std::string& name, const uint8_t* data, size_t size) {
    return WriteFile(name, std::string_view(reinterpret_cast<const char*>(data), size));
}

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<SurveyDoc*> OpenAsFileOpen(std::string_view lineKey, const std::string& path) {
    Harness& h = TheHarness();
    const std::vector<const OpenFilterLine*> lines = OpenFilters();
    const auto line = std::find_if(lines.begin(), lines.end(),
                                   [&](const OpenFilterLine* l) { return l->key == lineKey; });
    const FileFormat* format = Formats().FormatOfLine(lineKey);
    // A key without both an open line and a format is a mistake in the target, so the run aborts
    // instead of quietly opening nothing.
    if (line == lines.end() || !format) {
        std::fprintf(stderr, "the harness registers no File > Open line \"%.*s\"\n",
                     int(lineKey.size()), lineKey.data());
        std::abort();
    }
    const bool ownFormat = (*line)->direct;
    h.reached = {ownFormat ? format->key : "*", false};
    OpenDispatch dispatch(Formats(), h.dialogs);
    // The chosen line is passed counting from 1: the first of OpenFilters() goes in as 1.
    OpenChosenFiles(int(line - lines.begin()) + 1, {path},
                    [&](const OpenRequest& request) { dispatch.Open(request); });
    // Lists the documents stored so far in the run, including those of an earlier open in the same
    // run.
    std::vector<SurveyDoc*> opened;
    for (const auto& doc : h.documents) opened.push_back(doc.get());
    return opened;
}

std::vector<SurveyDoc*> OpenAsDropped(const std::string& path) {
    Harness& h = TheHarness();
    h.reached = {"*", false};
    OpenDispatch dispatch(Formats(), h.dialogs);
    dispatch.OpenDocumentFile(path);
    std::vector<SurveyDoc*> opened;
    for (const auto& doc : h.documents) opened.push_back(doc.get());
    return opened;
}

int OpenInput(std::string_view lineKey, const std::string& name, const uint8_t* data, size_t size) {
    InputRun run;
    OpenAsFileOpen(lineKey, WriteFile(name, data, size));
    return 0;
}

int OpenInputAnswering(std::string_view lineKey, const uint8_t* data, size_t size,
                       const std::function<std::string(uint8_t first)>& answer) {
    if (size < 1) return 0;
    InputRun run;
    // Called after the InputRun is made, whose reset would otherwise wipe the answers it sets up.
    const std::string name = answer(data[0]);
    OpenAsFileOpen(lineKey, WriteFile(name, data + 1, size - 1));
    return 0;
}

// The record outlives its run: it is cleared when the next InputRun starts, not when this one
// ends.
ReaderReached LastRunReader() { return TheHarness().reached; }

bool RegexLibraryLoaded() {
    static const bool loaded = AppPcre().Load(kPcre2LibraryName) == 1;
    return loaded;
}

// Needs a positive result from loading the pattern file and 0 from CompileAll; the outcome,
// failure included, is kept and not tried again.
bool ShippedGpsPatternsLoaded() {
    static const bool loaded = [] {
        if (!RegexLibraryLoaded()) return false;
        std::string report;
        return AppRegexPatterns().LoadPatternFile((DataFolder() / "regexp.dat").string()) > 0 &&
               AppRegexPatterns().CompileAll(report) == 0;
    }();
    return loaded;
}

// Both parts are views into the input and valid only as long as its bytes. With separator "--",
// "a--b--c" gives "a" and "b--c".
std::pair<std::string_view, std::string_view> SplitInput(std::string_view input,
                                                         std::string_view separator) {
    const size_t at = input.find(separator);
    if (at == std::string_view::npos) return {input, {}};
    return {input.substr(0, at), input.substr(at + separator.size())};
}

}  // namespace tarvex::fuzz
