// Every setting of the program, with its default, in one object for the whole process.
// Code reads and writes settings through AppSettings(); the ini store loads it at start-up
// and writes it at exit. Each subsystem keeps its settings in a block of its own below.
#pragma once

namespace tarvex {

struct Settings {
    // Blocks are added here by the subsystems that own them.
};

Settings& AppSettings();
// Puts every setting back to its default (start-up, and tests).
void ResetSettings();

}  // namespace tarvex
