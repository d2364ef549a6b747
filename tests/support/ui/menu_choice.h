// Choosing a command from a window's menu bar as a user does: the item must be there with
// its label and enabled after the update pass, and its click goes to the window, where some
// handler must take it (a click nothing answers fails the test).
#pragma once

#include <string>

class wxFrame;

namespace tarvex::test {

void ChooseMenuItem(wxFrame& frame, int id, const std::string& label);

}  // namespace tarvex::test
