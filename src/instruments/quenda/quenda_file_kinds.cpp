/*
 * Holds the fixed table of names for the logger's file kinds and looks a kind up by using its
 * number as the index.
 */
#include "instruments/quenda/quenda_file_kinds.h"

namespace tarvex {

// Rows have to stay in the order of the QuendaFileKind values, since the lookup never compares the
// id. A name has room for 31 characters and its closing null. Names may repeat: 12 and 18 are both
// T-430.
const std::array<QuendaFileKindRow, kLoggerFileKinds> g_aQuendaFileKinds = {{
    {0, "", "", ""},
    {1, "GPS", "GPS", "GPS"},
    {2, "T-470A", "T-470A", "T-470A"},
    {3, "GR-820", "GR-820", "GR-820"},
    {4, "ANALOG", "Analog Device", "Analog Device"},
    {5, "LINE", "LineNumber", "LineNumber"},
    {6, "SURVEY", "Survey", "Survey"},
    {7, "LOG", "loginfo", "loginfo"},
    {8, "GR-800", "GR-800", "GR-800"},
    {9, "SERIAL", "Serial Device", "Serial Device"},
    {10, "BASE", "BASE", "BASE"},
    {11, "T-410", "T-410", "T-410"},
    {12, "T-430", "T-430", "T-430"},
    {13, "T-460", "T-460", "T-460"},
    {14, "EM61", "EM61", "EM61"},
    {15, "MAG", "MAG", "D01"},
    {16, "MAG", "MAG", ""},
    {17, "AADC", "AADC", "AADC"},
    {18, "T-430", "T-430", "T-430"},
    {19, "P12", "P12", "P12"},
    {20, "EM61MII", "EM61MII", "EM61MII"},
    {21, "GEM300", "GEM300", "GEM300"},
    {22, "EM61MIIHP_1x05m", "EM61MIIHP_1x05m", "EM61MIIHP_1x05m"},
    {23, "EM61MIIHP_1x1m", "EM61MIIHP_1x1m", "EM61MIIHP_1x1m"},
}};

const QuendaFileKindRow& QuendaKindRow(int kind) {
    return kind >= 0 && kind < kLoggerFileKinds ? g_aQuendaFileKinds[kind] : g_aQuendaFileKinds[0];
}

}  // namespace tarvex
