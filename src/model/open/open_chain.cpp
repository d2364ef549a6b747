#include "model/open/open_chain.h"

namespace tarvex {

const std::vector<ChainStep>& OpenerChain() {
    using K = ChainStep::Kind;
    static const std::vector<ChainStep> chain = {
        // Instrument files with a signature of their own: a dump header, a station file's
        // record tags, the T-410 layout. They cannot take each other's files.
        {K::Opener, "T-430 binary", &IOpeners::OpenT430BinaryFile, kBinaryFilter},
        {K::Opener, "T-430 ASCII", &IOpeners::OpenT430AsciiFile, 2},
        {K::Opener, "T-410 ASCII", &IOpeners::OpenT410AsciiFile, 3},
        // The T-450 console log has a fixed header line, but its test asks the user how to
        // load the file, so it comes after the silent instrument tests.
        {K::T450Log, "T-450 log", nullptr, 0},
        // A user who last chose the T-410 filter wants instrument files only.
        {K::StopAfterT410Filter, "T-410 filter", nullptr, 0},
        // GPS position files of other programs (GPX, NMEA) are no surveys: recognised
        // before the loggers' readers, which would take an NMEA log for theirs and fail.
        {K::Opener, "GPS positions", &IOpeners::OpenGpsPositionFile, 0},
        // Text and foreign formats recognised by their first lines; XYZ's header test is the
        // strictest of them, the logger tests the most permissive.
        {K::Opener, "XYZ", &IOpeners::OpenXyzFile, 14},
        {K::Opener, "GSSI profiler", &IOpeners::OpenGssiProfilerFile, 7},
        {K::Opener, "KVR", &IOpeners::OpenKvrFile, 10},
        {K::Opener, "Sarvo", &IOpeners::OpenSarvoFile, 9},
        {K::Opener, "Quenda NT", &IOpeners::OpenQuendaFile, 5},
        // What nobody claimed goes to the column-file dialog (the dispatch's fallback).
    };
    return chain;
}

}  // namespace tarvex
