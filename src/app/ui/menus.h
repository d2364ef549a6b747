// The menu bars of the program: the main window's, and one per document template whose
// child windows carry it while they are active. The views add their own menus to their
// template's bar through TemplateMenuFiller().
#pragma once

#include <array>
#include <functional>

class wxMenu;
class wxMenuBar;

namespace tarvex {

// The commands of the Scale menu and the scale toolbar, in order (id 0: separator).
struct ScaleCommand {
    int id;
    const char* menuText;
    const char* prompt;  // status prompt "\n" tool tip
};
const std::array<ScaleCommand, 14>& ScaleCommands();

wxMenuBar* BuildMainMenuBar();
// File, the view's menus, View, Scale, KVR Tools and Help, for the template of that
// resource id.
wxMenuBar* BuildTemplateMenuBar(int resourceId);

// Called with each new template menu bar (its resource id); inserts the view's menus
// before "&View".
std::function<void(int resourceId, wxMenuBar& bar)>& TemplateMenuFiller();

// "Ti&p of the Day..." and a separator at the top of the Help menu, once; a bar without
// a Help menu gets one holding the item.
void EnsureTipOfTheDayItem(wxMenuBar& bar);

// The File menu of a bar ("&File"), or nullptr.
wxMenu* FileMenuOf(wxMenuBar& bar);
// Puts the recent-file list (numbered items of their own ids and a separator) just above
// "E&xit", replacing the one shown before.
void FillRecentFiles(wxMenu& fileMenu);

}  // namespace tarvex
