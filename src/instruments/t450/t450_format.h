// The T-450 console log as a file format: it has no line of its own in File > Open; the
// cascade tests every file for its header line. Its test asks the user how to load the file,
// so it stands after the silent instrument tests.
#pragma once

#include <functional>
#include <string>

#include "instruments/t450/t450_detection.h"
#include "model/open/file_format.h"

namespace tarvex {

// The three parts of the log's open, apart so that each can be stood in for.
struct T450Steps {
    std::function<T450Detection(const std::string& path)> detect;
    // 0 when the gradiometer log was rewritten into outPath; else the error's text.
    std::function<int(const std::string& path, const std::string& outPath, std::string& errorText)>
        preprocess;
    std::function<OpenResult(const std::string& path, const T450Detection&,
                             const std::string& sourcePath)>
        openCsv;
};

// The program's own steps.
T450Steps ProgramT450Steps();

// NotMine when the file is no T-450 log; a gradiometer log is rewritten into a temporary
// file first, which goes once the opener has read it.
OpenResult OpenT450Log(const std::string& path, const T450Steps& steps);

FileFormat T450LogFormat(T450Steps steps = ProgramT450Steps());

}  // namespace tarvex
