#include "fake_openers.h"

#include <filesystem>

namespace tarvex::test {

OpenResult FakeOpeners::OpenT450CsvFile(const std::string& p, const T450Detection&,
                                        const std::string& source) {
    t450OpenedPath = p;
    t450SourcePath = source;
    t450TempExistedWhileOpening = std::filesystem::exists(p);
    return Answer("T450Csv", p);
}

OpenResult FakeOpeners::OpenSurferFile(const std::string& p, const std::string&) {
    surferHeaderLinesSeen = AppSettings().m_nSurferHeaderLines;
    return Answer("Surfer", p);
}

}  // namespace tarvex::test
