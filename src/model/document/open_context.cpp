#include "model/document/open_context.h"

namespace tarvex {

OpenContext& OpenState() {
    static OpenContext state;
    return state;
}

void ResetOpenState() { OpenState() = OpenContext(); }

}  // namespace tarvex
