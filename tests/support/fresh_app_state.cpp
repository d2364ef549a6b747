#include "support/fresh_app_state.h"

#include "settings/settings.h"
#include "model/document/open_context.h"

namespace tarvex::test {

FreshAppState::FreshAppState() {
    ResetSettings();
    ResetOpenState();
}

FreshAppState::~FreshAppState() {
    ResetSettings();
    ResetOpenState();
}

}  // namespace tarvex::test
