/*
 * Holds one process-wide flag that starts at 1, so failures are reported until it is cleared.
 */
#include "model/document/new_window_failure.h"

namespace tarvex {
namespace {

int g_reportNewWindowFailure = 1;

}  // namespace

void SetReportNewWindowFailure(int report) { g_reportNewWindowFailure = report; }
int GetReportNewWindowFailure() { return g_reportNewWindowFailure; }

}  // namespace tarvex
