/*
 * Holds the shared binding, constructed at the first call of AppPcre.
 */
#include "platform/app_pcre.h"

namespace tarvex {

CPcreDynWrapper& AppPcre() {
    static CPcreDynWrapper pcre;
    return pcre;
}

}  // namespace tarvex
