// The commands of the Scale menu and the scale toolbar, in order: the zoom tools, Fit In
// Window and the two modes of the plot windows.
#pragma once

#include <array>

namespace tarvex {

// id 0: a separator.
struct ScaleCommand {
    int id;
    const char* menuText;
    const char* prompt;  // status prompt "\n" tool tip
};
const std::array<ScaleCommand, 14>& ScaleCommands();

}  // namespace tarvex
