/*
 * Runs the same four resets on construction and destruction, so both what earlier code left behind
 * and what the test itself changed are cleared.
 */
#include "support/fresh_app_state.h"

#include "instruments/serial/download_run_state.h"
#include "model/document/run_session.h"
#include "platform/program_identity.h"
#include "settings/settings.h"

namespace tarvex::test {

namespace {

void ResetAll() {
    ResetSettings();
    ResetThisRun();
    ResetProgramIdentity();
    ResetDownloadState();
}

}  // namespace

FreshAppState::FreshAppState() { ResetAll(); }

FreshAppState::~FreshAppState() { ResetAll(); }

}  // namespace tarvex::test
