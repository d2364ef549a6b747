// Menu commands the survey document handles itself (the Filter menu, Export Field Notes).
// File > Save and Save As are the framework's wxID_SAVE and wxID_SAVEAS.
#pragma once

namespace tarvex {

enum DocCommandId {
    ID_FILTER_DESPIKE = 32882,
    ID_FILTER_REMOVE_DROP_OUTS = 32883,
    ID_FILTER_INTERPOLATE_DROP_OUTS = 32891,
    ID_FILTER_DESPIKE_SETUP = 32892,
    ID_FILTER_SMOOTH_DUPLICATE_TIMES = 32929,
    ID_FILE_EXPORT_FIELD_NOTES = 32950,
};

}  // namespace tarvex
