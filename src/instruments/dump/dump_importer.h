// The document loader's importer for compressed T-430 dumps.
#pragma once

#include <string>

namespace tarvex {

class CDecompress;
class SurveyDoc;
struct OpenOptions;
struct DocumentLoad;

// Runs an import to its end: the desktop program shows the Decompress window; without one
// the blocks are decoded one after the other. Returns true when every block was decoded.
using DumpImportRunner = bool (*)(CDecompress& decompress, const std::string& path);
// Installs the runner (nullptr: decode without a window). Returns the one replaced.
DumpImportRunner SetDumpImportRunner(DumpImportRunner runner);

// 1 when the dump was read into the document, 0 when it could not be or was cancelled.
int ImportT430Dump(SurveyDoc& doc, const std::string& path, DocumentLoad& load);

// Registers the dump importer (ImportT430Dump and what a dump load sets) with the loader.
void RegisterDumpImporter();

}  // namespace tarvex
