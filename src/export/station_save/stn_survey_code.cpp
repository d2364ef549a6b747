/*
 * Maps a document kind to its header number; the high four bits are ignored, so 0x12 gives 1.
 */
#include "export/station_save/stn_survey_code.h"

namespace tarvex {

int SurveyCodeOfKind(uint8_t kindByte) {
    switch (kindByte & 0x0F) {
        case 1:
            return 0;
        case 2:
            return 1;
        case 4:
            return 3;
        default:
            return -9;
    }
}

}  // namespace tarvex
