/*
 * Recognises a T-410 text file by running the reader's format detection on it, settles the survey
 * kind and year, and opens it through a document template. Detection runs on a file handle of its
 * own, and what it finds (layout, zero day) travels to the importer in the open options. The kind
 * last used is shared through the instrument file settings, so each open offers the answer of the
 * one before. A file without a detected layout is declined before the question is put or the
 * setting touched.
 */
#include "instruments/station/t410_ascii_opener.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <memory>

#include "instruments/station/import_410_ascii.h"
#include "model/open/document_templates.h"
#include "settings/instrument_file_settings.h"
#include "settings/shell_settings.h"

namespace tarvex {
namespace {

struct FileCloser {
    // unique_ptr calls its deleter for a non-null pointer only, so a failed fopen never reaches
    // fclose.
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Stands in when the file's status or its local time can't be had, so that a full year is offered
// even then.
constexpr int kYearWithoutFileStatus = 1996;

// The year the file was last written, as the best guess of the survey's year.
int FileYear(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return kYearWithoutFileStatus;
    std::tm local{};
    const std::time_t written = status.st_mtime;
    if (!::localtime_r(&written, &local)) return kYearWithoutFileStatus;
    return local.tm_year + 1900;
}

}  // namespace

std::function<void(int&, int&)>& T410SurveyInfoQuestion() {
    // One object for the whole program, empty until a caller assigns to it through the returned
    // reference.
    static std::function<void(int&, int&)> question;
    return question;
}

OpenResult OpenT410AsciiFile(const std::string& path, const OpenOptions& options) {
    int layout = -1, zeroDay = -1, zeroDayYear = 0;
    {
        // The block closes the file before the template opens the path again; the three results
        // are copied out because the detector ends with it.
        std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
        if (!file) return OpenResult::NotMine();
        CImport410Ascii detector(file.get(), 96, kT410OneSensor);
        layout = detector.DetectFormat();
        zeroDay = detector.m_nZeroDay;
        zeroDayYear = detector.m_nYear;
    }
    if (layout < 0) return OpenResult::NotMine();

    int& remembered = AppInstrumentFileSettings().g_i410SurveyType;
    // A remembered value outside the known kinds falls back to one sensor, so a damaged setting
    // can't select an unknown survey.
    int kind = remembered >= kT410OneSensor && remembered <= kT410BaseStation ? remembered
                                                                              : kT410OneSensor;
    // A zero day found in the file brings its own year; the file's date serves only without one.
    int year = zeroDay > 0 ? zeroDayYear : FileYear(path);
    if (T410SurveyInfoQuestion()) T410SurveyInfoQuestion()(kind, year);
    remembered = kind;

    OpenOptions load = options;
    load.importer = "t410-ascii";
    // The importer takes years counted from 1900: 2003 is passed as 103.
    load.format = T410OpenOptions{
        .year = year - 1900, .surveyType = kind, .zeroDay = zeroDay, .layout = layout};
    TemplateKind shown = TemplateKind::BaseStation;
    if (kind != kT410BaseStation)
        shown = options.inMapView ? TemplateKind::Map : TemplateKind::Airborne;
    return OpenResult::FromDocument(OpenWithTemplate(shown, path, load));
}

FileFormat T410AsciiFormat() {
    constexpr int kT410Line = 3;  // its File > Open line's number in the settings file
    FileFormat f;
    f.key = "t410-ascii";
    f.name = "T-410 ASCII";
    f.filters = {
        {"t410-ascii", kT410Line, 300, "T-410 Ascii Files (*.dnl;*.stn)", "*.stn;*.dnl", {}},
        {"t410-dos", 6, 600, "T-410 Tarvex for DOS Files (*.*)", "*.*", {}}};
    f.cascade = {{300, "T-410 ASCII", {}, [] { return kT410Line; }},
                 {500,
                  "T-410 filter",
                  [](const OpenRequest&) {
                      // This entry never opens a file: it answers NothingOpened if the T-410 line
                      // was the last one chosen, and NotMine otherwise.
                      return AppShellSettings().g_iOpenFilterIndex == kT410Line
                                 ? OpenResult::NothingOpened()
                                 : OpenResult::NotMine();
                  },
                  {}}};
    f.open = OpensPath(OpenT410AsciiFile);
    f.install = RegisterT410AsciiImporter;
    return f;
}

}  // namespace tarvex
