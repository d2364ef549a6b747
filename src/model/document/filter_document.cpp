/*
 * Holds one settings object for the whole process, changed through the returned reference.
 */
#include "model/document/filter_document.h"

namespace tarvex {

DespikeSettings& LastUsedDespikeSettings() {
    static DespikeSettings settings;
    return settings;
}

}  // namespace tarvex
