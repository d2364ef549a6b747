#include "instruments/dump/dump_importer.h"

#include "instruments/dump/dump_document_target.h"
#include "instruments/dump/dump_error_texts.h"
#include "instruments/dump/dump_import.h"
#include "model/document/import_steps.h"
#include "model/document/importer_registry.h"
#include "model/document/run_session.h"
#include "model/document/serial_channel_choice.h"
#include "model/document/survey_doc.h"
#include "platform/message_box.h"
#include "positioning/gps_parsing/parse_gps_line.h"

namespace tarvex {

namespace {

DumpImportRunner g_runner = nullptr;

bool RunWithoutWindow(CDecompress& decompress, const std::string&) {
    int result = 0;
    while (result == 0 && !decompress.done()) result = decompress.Step();
    if (result < 0) {
        const char* text = dump::ImportErrorText(result);
        ShowMessage(text && *text ? text : "Compressed data file is corrupted", MsgIcon::Stop);
    }
    return decompress.done();
}

}  // namespace

DumpImportRunner SetDumpImportRunner(DumpImportRunner runner) {
    DumpImportRunner previous = g_runner;
    g_runner = runner;
    return previous;
}

int ImportT430Dump(SurveyDoc& doc, const std::string& path, DocumentLoad& load) {
    ThisRun().nmeaChecksumErrors = 0;
    // The GPS pattern that matched the previous file may not be this dump's.
    ResetGpsPatternChoice();
    // A dump's marks count their readings as the instrument's station files do.
    doc.m_eMarkReadingCounts = MarkReadingCounts::SinceMarkBeforeIt;
    DumpDocumentTarget target(doc, load.options);
    bool done = false;
    {
        load.refused.NameUnit("record");
        load.flagged.NameUnit("record");
        CDecompress decompress(&target, path, load.refused, load.flagged);
        // A dump carries no Aurix marker of its own: only the document's own state counts,
        // never what an earlier file was.
        decompress.SetAurixData(doc.HoldsAurixData());
        done = (g_runner ? g_runner : RunWithoutWindow)(decompress, path);
        doc.m_nBaseYear = static_cast<int16_t>(decompress.baseYear());
    }
    // Opened for its GPS track, the dump's survey becomes a mapped one, base stations aside.
    if (load.options.gpsTrack && doc.GetDocKind() != 3)
        doc.SetDocKindByte(static_cast<uint8_t>((doc.GetDocKindByte() & 0xF0) | 2));
    return done ? 1 : 0;
}

namespace {

int LoadT430Dump(SurveyDoc& doc, const std::string& path, DocumentLoad& load,
                 const ImporterFn& read) {
    const int result = read(doc, path, load);
    CloseSerialTextFile(doc);
    // The QLX decoding belongs to station files: a dump's load leaves it off.
    doc.m_bQlxDecode = 0;
    ApplyAuxiliaryLoadRule(doc, load.options);
    return result;
}

}  // namespace

void RegisterDumpImporter() {
    RegisterImporter({
        .key = "t430-binary",
        .read = ImportT430Dump,
        .load = LoadT430Dump,
        .beforeLoad =
            [](SurveyDoc& doc, const std::string& path, DocumentLoad& load) {
                ChooseSerialChannel(doc, path, SerialRecording::CompressedDump, load.options);
            },
    });
}

}  // namespace tarvex
