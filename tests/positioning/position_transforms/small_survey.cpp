/*
 * Builds test surveys through the ordinary document load, with the xyz importer's read step
 * replaced by one that creates readings and positions in memory. OpenSurvey stores the wanted
 * lines in a static list and loads a small dummy file; ImportLines then fills the document from
 * that list and ignores the path. The list must therefore be set before the load starts.
 */
#include "small_survey.h"

#include "import/xyz/import_xyz.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/document/importer_registry.h"
#include "model/load/document_load.h"
#include "model/records/reading.h"

namespace tarvex::test {
namespace {

std::vector<SurveyLine>& LinesToImport() {
    static std::vector<SurveyLine> lines;
    return lines;
}

int ImportLines(SurveyDoc& doc, const std::string&, DocumentLoad&) {
    doc.SetDocKindByte(kDocMappedSurvey);
    int total = 0;
    for (const SurveyLine& l : LinesToImport()) total += l.positions;
    int index = 0;
    // Newest first: the last line's last position comes first.
    for (auto line = LinesToImport().rbegin(); line != LinesToImport().rend(); ++line)
        for (int p = line->positions - 1; p >= 0; --p, ++index) {
            // Time falls as the index grows: two lines of 11 give total 22, so index 0 gets 220
            // and index 21 gets 10.
            const double time = 10.0 * (total - index);  // tenths of a second
            const double value = 50000.0 + index;
            doc.m_pReadingArray->Add(TReading(doc.m_pSensorArray.get(), 0, 1, &value, time, -1));
            doc.m_pPositionArray->Add(TPosition(0, 0, 1000.0 * p, 100.0 * line->y, line->line, p,
                                                time, index, 1, 0, 0.0f, 0.0f, 0.0));
        }
    return 1;
}

// The XYZ importer, reading the lines of the test instead of a file.
void RegisterLines() {
    RegisterXyzImporter();
    ReplaceImporterRead("xyz", ImportLines);
}

}  // namespace

SmallSurvey::SmallSurvey() : ImporterFixture("xyz", RegisterLines) {}

std::unique_ptr<SurveyDoc> SmallSurvey::OpenSurvey(const std::vector<SurveyLine>& lines) {
    LinesToImport() = lines;
    return LoadDocument(tmp.Write("survey.xyz", "survey"));
}

}  // namespace tarvex::test
