// The menus of the profile window's bar beyond the common ones: Edit, Plot, Filter and
// Window, "Set Min and Max Field" and "Grid lines..." under Scale, "Print Preview" under
// File.
#pragma once

class wxMenuBar;

namespace tarvex {

void AddProfileMenus(wxMenuBar& bar);

}  // namespace tarvex
