// The rows of column files: one row per reading between two positions of a survey line, with
// the columns of the survey's export settings, laid out as the file format says.
#pragma once

#include <cstdio>
#include <span>
#include <string>

#include "export/diurnal/base_stations.h"
#include "platform/background_writer.h"

namespace tarvex {

class IProgress;
class SurveyDoc;
struct ExportFormatInfo;

// Every byte of a column file, header and rows, whichever way the rows are made: collects
// the text and hands it in large pieces to a thread that writes it, counting what went out,
// so the export can tell a file of rows from a header alone.
class ColumnSink {
public:
    explicit ColumnSink(std::FILE* out) : m_writer(out) {}
    std::string& text() { return m_text; }
    void FlushIfFull() {
        if (m_text.size() >= kFlushSize) Flush();
    }
    // Hands the text collected to the writer; false once a write has failed.
    bool Flush();
    // Hands pieces made elsewhere (the rows made in blocks), after the text collected, and
    // leaves them empty; false once a write has failed.
    bool Hand(std::span<std::string> pieces);
    // Hands the text collected and waits until everything is written: false when a write
    // failed. The stream is then the export's again.
    bool Finish();
    // Bytes handed over so far.
    std::size_t written() const { return m_written; }

private:
    static constexpr size_t kFlushSize = 1 << 20;
    BackgroundWriter m_writer;
    std::string m_text;
    std::size_t m_written = 0;
    bool m_failed = false;
};

// Sets up the diurnal columns: with a diurnal column chosen, the base-station documents are
// collected; when none covers the survey both diurnal columns are dropped from the grid's
// column choice (for later exports too).
void PrepareBaseStations(SurveyDoc& doc, DiurnalSearch& diurnal);

// How the rows are made. A survey held in memory is cut into blocks of about rowsPerBlock
// rows, formatted on the worker threads and written in order while the next ones are made;
// otherwise (or with parallel off) the rows are made one after the other. The text is the
// same either way.
struct ColumnRowsOptions {
    bool parallel = true;
    int rowsPerBlock = 2048;
};

// Whether WriteColumnRows makes the survey's rows in blocks: every row has text whatever its
// values (so no segment ends early), none takes text from the raw side file or channels past
// the first two, and every position, reading and first two values sit in memory, where
// several threads read them without moving any array's cursor.
bool ColumnRowsGoInBlocks(const SurveyDoc& doc);

// Writes every row (two passes for sensor layout 8) in the format's layout. 1 done, 0
// cancelled by the user. The progress is titled from the format and the path.
int WriteColumnRows(SurveyDoc& doc, const ExportFormatInfo& format, const std::string& path,
                    DiurnalSearch& diurnal, ColumnSink& sink, IProgress& progress,
                    const ColumnRowsOptions& options = {});

}  // namespace tarvex
