/*
 * Lists the formats the program knows and installs them in a registry, which then serves both File
 * > Open and the cascade. Registration also connects the settings code to that registry, so that
 * stored line numbers can be checked and turned into keys without the settings code knowing the
 * formats.
 */
#include "app/open/program_formats.h"

#include "import/gps_positions/gps_position_files.h"
#include "import/gssi/gssi_opener.h"
#include "import/other_programs/other_program_files.h"
#include "import/prefixed/prefixed_opener.h"
#include "import/surfer/surfer_opener.h"
#include "import/xyz/xyz_opener.h"
#include "instruments/dump/t430_binary_opener.h"
#include "instruments/quenda/quenda_opener.h"
#include "instruments/rbs/rbs_opener.h"
#include "instruments/sarvo/sarvo_opener.h"
#include "instruments/station/t410_ascii_opener.h"
#include "instruments/station/t430_ascii_opener.h"
#include "instruments/t450/t450_format.h"
#include "kvr/kvr_opener.h"
#include "settings/open_line_check.h"

namespace tarvex {
namespace {

// Every file, left to the cascade.
FileFormat AllFiles() {
    // Supplies a filter line but sets no open function, so this entry claims no file itself.
    FileFormat f;
    f.key = "all-files";
    f.name = "All files";
    f.filters = {{"all-files", 18, 1800, "All Files (*.*)", "*.*"}};
    return f;
}

}  // namespace

// The order matters: it settles which of two formats with equal places is listed and tried first.
std::vector<FileFormat> ProgramFormats() {
    // One entry a line, so that a new format is a one-line change.
    // clang-format off
    return {
        T430BinaryFormat(),
        T430AsciiFormat(),
        T410AsciiFormat(),
        T450LogFormat(),
        GpsPositionFileFormat(),
        XyzFormat(),
        GssiProfilerFormat(),
        KvrFormat(),
        SarvoFormat(),
        SarvoProjectFormat(),
        QuendaFormat(),
        QuendaProjectFormat(),
        PrefixedSerialFormat(),
        RbsFormat(),
        ColumnFileFormat(),
        AllFiles(),
        OtherProgramFileFormat(),
    };
    // clang-format on
}

void RegisterProgramFormats(FormatRegistry& registry) {
    for (FileFormat& format : ProgramFormats()) registry.Install(std::move(format));
    // Both functions hold the registry by reference, so it must outlive them; registering another
    // registry replaces them. They search at call time, so lines installed later are found as
    // well.
    OpenLineKnown() = [&registry](int storedType) {
        return registry.LineOfStoredType(storedType) != nullptr;
    };
    OpenLineKeyOf() = [&registry](int storedType) {
        const OpenFilterLine* line = registry.LineOfStoredType(storedType);
        // An unknown number gives an empty key instead of failing.
        return line ? line->key : std::string();
    };
}

}  // namespace tarvex
