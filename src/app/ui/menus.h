// The menu bars of the program: the main window's, and one per document window, built
// from the tables of menu_tables.h.
#pragma once

#include "app/ui/menu_tables.h"

class wxMenu;
class wxMenuBar;

namespace tarvex {

// The bar of a window kind, with the recent files and the Tip of the Day item.
wxMenuBar* BuildMenuBar(WindowKind kind);
// A menu of a table's entries (a pop-up's, say), owned by the caller.
wxMenu* BuildMenu(const std::vector<MenuEntry>& entries);
wxMenuBar* BuildMainMenuBar();

// Hands the tables and the builder to the windows of the other areas (gui/command_table.h).
void InstallCommandTable();

// "Ti&p of the Day..." and a separator at the top of the Help menu, once; a bar without
// a Help menu gets one holding the item.
void EnsureTipOfTheDayItem(wxMenuBar& bar);

// The File menu of a bar ("&File"), or nullptr.
wxMenu* FileMenuOf(wxMenuBar& bar);
// Puts the recent-file list (numbered items of their own ids and a separator) just above
// "E&xit", replacing the one shown before.
void FillRecentFiles(wxMenu& fileMenu);

}  // namespace tarvex
