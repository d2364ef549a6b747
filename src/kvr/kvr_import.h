// Reading a KVR database into a survey document, and sniffing a file's
// format for the opener.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "model/load/document_load.h"
#include "platform/progress.h"

namespace tarvex {

class SurveyDoc;
struct DocumentLoad;

class CImportKVR {
public:
    // Reads the document's open file (m_pOpenFile) as a database of the given format kind.
    CImportKVR(SurveyDoc& doc, const std::string& path, int kind, IProgress& progress);
    // Sniffing only: no document.
    explicit CImportKVR(std::FILE* file);

    int DetectFormat();
    // 1 when the document holds the database's records (newest first), 0 on failure or a
    // confirmed cancel.
    int Read();

    // After an external tool rewrote the database (new format): the values, times,
    // positions and marks of every line (allLines) or of the line numbered lineNumber
    // again from the file. The document's lines are found by number; the walk stops at a
    // line the document does not hold, and at a line whose record count the tool changed
    // ("ERROR WHILE READING KVR FILE AFTER PROCESSING"), since its records no longer match
    // the document's one for one. 1 when done, 0 when cancelled or stopped on a mismatch.
    // Reads the document's open file, or the path when none is open.
    int Reload(int allLines, int lineNumber);

    int GetChannelCount() const { return m_nChannelCount; }
    const std::vector<std::string>& GetChannelNames() const { return m_channelNames; }

private:
    std::FILE* m_pFile = nullptr;
    SurveyDoc* m_pDoc = nullptr;
    IProgress* m_pProgress = nullptr;
    std::string m_strPath;
    int m_nKind = 0;
    int m_bGeographic = 0;
    int m_nChannelCount = 0;
    std::vector<std::string> m_channelNames;

    void ReverseToNewestFirst();
};

// Where the reader shows its progress; the desktop program puts its progress window here.
// Without one the load runs silently.
using KvrProgressMaker = std::unique_ptr<IProgress> (*)();
void SetKvrLoadProgress(KvrProgressMaker maker);
// The progress window of a load, or null for a silent one.
std::unique_ptr<IProgress> MakeKvrLoadProgress();

// What the KVR opener found for its importer: the database's format kind (kvr::DetectFormat).
struct KvrOpenOptions {
    int formatKind = 0;
};

// The loader's KVR importer; the format kind comes from the opener (KvrOpenOptions).
int ImportKvr(SurveyDoc& doc, const std::string& path, DocumentLoad& load);
void RegisterKvrImporter();

}  // namespace tarvex
