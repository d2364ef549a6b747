// The kinds of file a Quenda NT log set holds, one row per kind: its id (the row's index),
// the short name shown while loading, the long name the channels are named from, and a
// third name the marine logs use.
#pragma once

#include <array>

#include "model/document/run_session.h"

namespace tarvex {

enum QuendaFileKind : int {
    kQuendaUnknown = 0,
    kQuendaGps = 1,
    kQuendaT470A = 2,
    kQuendaGr820 = 3,
    kQuendaAnalog = 4,
    kQuendaLine = 5,
    kQuendaSurvey = 6,
    kQuendaLogInfo = 7,
    kQuendaGr800 = 8,
    kQuendaSerial = 9,
    kQuendaBase = 10,
    kQuendaT410 = 11,
    kQuendaT430Dump = 12,
    kQuendaT460 = 13,
    kQuendaEm61 = 14,
    kQuendaMarineMag = 15,
    kQuendaMag = 16,
    kQuendaAadc = 17,
    kQuendaT430 = 18,
    kQuendaP12 = 19,
    kQuendaEm61Mk2 = 20,
    kQuendaGem300 = 21,
    kQuendaEm61Mk2HpHalf = 22,
    kQuendaEm61Mk2HpFull = 23,
};

struct QuendaFileKindRow {
    int id;
    char shortName[32];
    char longName[32];
    char thirdName[32];
};

extern const std::array<QuendaFileKindRow, kLoggerFileKinds> g_aQuendaFileKinds;

// The row of a kind; the empty row 0 for a kind outside the table.
const QuendaFileKindRow& QuendaKindRow(int kind);

}  // namespace tarvex
