// The program's one regular-expression binding. It starts unbound; start-up loads the
// library into it, and every pattern user shares it.
#pragma once

#include "platform/pcre_dyn_wrapper.h"

namespace tarvex {

CPcreDynWrapper& AppPcre();

}  // namespace tarvex
