/*
 * Holds the identity in a function-local static; a reset overwrites it in place.
 */
#include "platform/program_identity.h"

namespace tarvex {

ProgramIdentity& RunningProgram() {
    static ProgramIdentity identity;
    return identity;
}

void ResetProgramIdentity() { RunningProgram() = ProgramIdentity(); }

}  // namespace tarvex
