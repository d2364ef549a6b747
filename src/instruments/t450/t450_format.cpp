#include "instruments/t450/t450_format.h"

#include <cstdio>
#include <memory>

#include "instruments/t420/t420_grad_preprocess.h"
#include "instruments/t450/t450_log.h"
#include "model/document/importer_registry.h"
#include "model/load/document_load.h"
#include "platform/import_progress.h"
#include "platform/message_box.h"
#include "platform/progress.h"
#include "platform/temp_file.h"

namespace tarvex {

T450Steps ProgramT450Steps() {
    T450Steps steps;
    steps.detect = DetectT450CsvFormat;
    steps.preprocess = [](const std::string& path, const std::string& outPath,
                          std::string& errorText) {
        const std::unique_ptr<IProgress> progress = MakeImportProgress();
        // The pairing is the one read of the log itself (the loads that follow read the pairs
        // it writes): it tells what it left out as a load does, whether pairs came of it or
        // not (readings all cut are why none did).
        DocumentLoad read;
        const int result =
            PreprocessT420GradFile(path, outPath, errorText, *progress, read.refused);
        TellRefused(path, read);
        return result;
    };
    steps.openCsv = OpenT450CsvFile;
    return steps;
}

OpenResult OpenT450Log(const std::string& path, const T450Steps& steps) {
    const T450Detection detection = steps.detect(path);
    if (detection.variant == 10) return OpenResult::NothingOpened();
    if (detection.variant >= 0 && detection.variant <= 5)
        return steps.openCsv(path, detection, std::string());
    if (detection.variant < 6 || detection.variant > 9) return OpenResult::NotMine();

    TempFile temp = TempFile::Create("t420grad", TempFile::Lifetime::RemoveOnDestroy);
    if (!temp.ok()) {
        std::fprintf(stderr, "%s\n", temp.errorText().c_str());
        return OpenResult::NothingOpened();
    }
    temp.Close();
    std::fprintf(stderr, "Tmp file name %s\n", temp.path().c_str());
    std::string errorText;
    if (steps.preprocess(path, temp.path(), errorText) != 0) {
        ShowMessage("T-420 Reformat error: " + errorText, MsgIcon::Information);
        return OpenResult::NothingOpened();
    }
    return steps.openCsv(temp.path(), detection, path);
    // the temporary file goes when `temp` does, after the opener has read it
}

FileFormat T450LogFormat(T450Steps steps) {
    FileFormat f;
    f.key = "t450-log";
    f.name = "T-450 log";
    f.open = [steps = std::move(steps)](const OpenRequest& request) {
        return OpenT450Log(request.path, steps);
    };
    // An open records File > Open's ASCII line itself (OpenT450CsvFile).
    f.cascade = {{400, "T-450 log", {}, {}}};
    return f;
}

}  // namespace tarvex
