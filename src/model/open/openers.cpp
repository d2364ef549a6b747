/*
 * Sends each opener call to the function held in its slot of one shared OpenerSlots. The slots are
 * read at the moment of the call, so one filled after a RegisteredOpeners object was made still
 * counts. For an empty slot the opens decline, the detection finds nothing and the extension
 * question answers yes, while the gradiometer rewrite reports an error.
 */
#include "model/open/openers.h"

namespace tarvex {
namespace {

// The test is needed because calling an empty std::function throws. Openers with further arguments
// repeat it themselves.
OpenResult Call(const PathOpener& slot, const std::string& path) {
    return slot ? slot(path) : OpenResult::NotMine();
}

}  // namespace

OpenerSlots& Openers() {
    static OpenerSlots slots;
    return slots;
}

// OpenerChain names these openers by pointers to IOpeners members; as they are virtual, a call
// through such a pointer lands in these overrides.
OpenResult RegisteredOpeners::OpenT430BinaryFile(const std::string& p) { return Call(Openers().openT430Binary, p); }
OpenResult RegisteredOpeners::OpenT430AsciiFile(const std::string& p) { return Call(Openers().openT430Ascii, p); }
OpenResult RegisteredOpeners::OpenT410AsciiFile(const std::string& p) { return Call(Openers().openT410Ascii, p); }

T450Detection RegisteredOpeners::DetectT450CsvFormat(const std::string& p) {
    // A default T450Detection has variant -1, which means not a T-450 file.
    return Openers().detectT450Csv ? Openers().detectT450Csv(p) : T450Detection{};
}

OpenResult RegisteredOpeners::OpenT450CsvFile(const std::string& p, const T450Detection& d,
                                              const std::string& source) {
    return Openers().openT450Csv ? Openers().openT450Csv(p, d, source) : OpenResult::NotMine();
}

int RegisteredOpeners::PreprocessT420GradFile(const std::string& p, const std::string& out,
                                              std::string& errorText) {
    if (Openers().preprocessT420Grad) return Openers().preprocessT420Grad(p, out, errorText);
    // Only the empty slot sets the text here; otherwise the text and the code both come from the
    // registered function. The result must not be 0, which would claim that the output file was
    // written.
    errorText = "the gradiometer reformatting is not available";
    return 1;
}

OpenResult RegisteredOpeners::OpenGpsPositionFile(const std::string& p) {
    return Call(Openers().openGpsPositions, p);
}
OpenResult RegisteredOpeners::OpenXyzFile(const std::string& p) { return Call(Openers().openXyz, p); }
OpenResult RegisteredOpeners::OpenGssiProfilerFile(const std::string& p) { return Call(Openers().openGssiProfiler, p); }
OpenResult RegisteredOpeners::OpenKvrFile(const std::string& p) { return Call(Openers().openKvr, p); }
OpenResult RegisteredOpeners::OpenSarvoFile(const std::string& p) { return Call(Openers().openSarvo, p); }
OpenResult RegisteredOpeners::OpenQuendaFile(const std::string& p) { return Call(Openers().openQuenda, p); }

OpenResult RegisteredOpeners::OpenSurferFile(const std::string& p, const std::string& namePath) {
    return Openers().openSurfer ? Openers().openSurfer(p, namePath) : OpenResult::NotMine();
}

OpenResult RegisteredOpeners::OpenQuendaProject(const std::string& p) { return Call(Openers().openQuendaProject, p); }
OpenResult RegisteredOpeners::OpenSarvoProject(const std::string& p) { return Call(Openers().openSarvoProject, p); }
OpenResult RegisteredOpeners::OpenPrefixedSerialFile(const std::string& p) { return Call(Openers().openPrefixedSerial, p); }
OpenResult RegisteredOpeners::OpenRbsFile(const std::string& p) { return Call(Openers().openRbs, p); }

int RegisteredOpeners::ConfirmLoggerFileExtension(const std::string& p) {
    // Falls back to 1, because 0 would report a refusal to a question nobody was asked.
    return Openers().confirmLoggerFileExtension ? Openers().confirmLoggerFileExtension(p) : 1;
}

}  // namespace tarvex
