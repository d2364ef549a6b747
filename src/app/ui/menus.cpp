/*
 * Turns menu tables into wxMenus and fits the finished bars with their recent files and tip item.
 * BuildMenuBar runs the steps in order: a menu for each table, then the recent files, which need
 * the File menu and its Exit item in place, then the tip in Help. InstallCommandTable hands the
 * same builders on as callbacks, so menus made through them come from the same tables.
 */
#include "app/ui/menus.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <wx/menu.h>

#include "gui/command_ids.h"
#include "settings/shell_settings.h"
#include "views/map/ui/window_command_items.h"
namespace tarvex {
namespace {

constexpr const char* kTipText = "Ti&p of the Day...";

}  // namespace

// Keeps a stack of the menus still open, with the root at the bottom and each submenu's title on a
// second stack that is one shorter. Each SubMenu entry therefore needs its EndSubMenu. For SubMenu
// "A", Command, EndSubMenu, the command lands in the inner menu, which is then appended to the
// root as "A".
wxMenu* BuildMenu(const std::vector<MenuEntry>& entries) {
    std::vector<wxMenu*> open{new wxMenu};
    std::vector<const char*> titles;
    for (const MenuEntry& e : entries) {
        wxMenu* menu = open.back();
        switch (e.kind) {
            case MenuEntry::Kind::Command:
                menu->Append(e.id, e.text);
                break;
            case MenuEntry::Kind::Check:
                menu->AppendCheckItem(e.id, e.text);
                break;
            case MenuEntry::Kind::Separator:
                menu->AppendSeparator();
                break;
            case MenuEntry::Kind::SubMenu:
                open.push_back(new wxMenu);
                titles.push_back(e.text);
                break;
            case MenuEntry::Kind::EndSubMenu:
                open.pop_back();
                // menu was read before the pop, so it still names the submenu being closed, while
                // the back of the stack is now its parent.
                open.back()->AppendSubMenu(menu, titles.back());
                titles.pop_back();
                break;
            case MenuEntry::Kind::Slot:
                break;  // MenuTablesOf filled them already
        }
    }
    return open.front();
}

wxMenuBar* BuildMenuBar(WindowKind kind) {
    auto* bar = new wxMenuBar;
    for (const MenuTable& table : MenuTablesOf(kind))
        bar->Append(BuildMenu(table.entries), table.title);
    if (wxMenu* file = FileMenuOf(*bar)) FillRecentFiles(*file);
    EnsureTipOfTheDayItem(*bar);
    return bar;
}

wxMenuBar* BuildMainMenuBar() { return BuildMenuBar(WindowKind::Main); }

void EnsureTipOfTheDayItem(wxMenuBar& bar) {
    wxMenu* help = nullptr;
    for (std::size_t i = 0; i < bar.GetMenuCount(); ++i)
        if (bar.GetMenuLabel(i) == "&Help") help = bar.GetMenu(i);
    if (!help) {
        help = new wxMenu;
        help->Append(cmd::kTipOfTheDay, kTipText);
        bar.Append(help, "&Help");
        return;
    }
    // GetItemLabel keeps the mnemonic, so it can equal kTipText. Only the first position is looked
    // at, and the count is tested first because an empty menu has no item there.
    if (help->GetMenuItemCount() > 0 && help->FindItemByPosition(0)->GetItemLabel() == kTipText)
        return;
    // Both inserts go to position 0, so the separator goes in first and the tip then pushes it
    // down to position 1.
    help->Insert(0, wxID_SEPARATOR, "");
    help->Insert(0, cmd::kTipOfTheDay, kTipText);
}

wxMenu* FileMenuOf(wxMenuBar& bar) {
    const int index = bar.FindMenu("&File");
    return index == wxNOT_FOUND ? nullptr : bar.GetMenu(static_cast<std::size_t>(index));
}

void FillRecentFiles(wxMenu& fileMenu) {
    bool hadEntries = false;
    for (int i = 0; i < 10; ++i)
        if (fileMenu.FindItem(cmd::kRecentFileFirst + i)) {
            fileMenu.Destroy(cmd::kRecentFileFirst + i);
            hadEntries = true;
        }
    // Looked up after the old entries are gone, since removing them moves Exit up. A menu without
    // Exit gets no list.
    std::size_t exitAt = 0;
    if (!fileMenu.FindChildItem(wxID_EXIT, &exitAt)) return;
    // The list's own separator sits just above Exit.
    if (hadEntries && exitAt > 0 && fileMenu.FindItemByPosition(exitAt - 1)->IsSeparator()) {
        // Reached only if old entries were found; otherwise a separator above Exit belongs to the
        // menu itself and stays.
        fileMenu.Destroy(fileMenu.FindItemByPosition(exitAt - 1));
        --exitAt;
    }
    const auto& list = AppShellSettings().m_aRecentFiles;
    const std::size_t shown = std::min<std::size_t>(list.size(), 10);
    // With two files and Exit at position 5, the files go to 5 and 6, the separator to 7, and Exit
    // ends at 8. The tenth entry gets the digit 0, as 10 % 10 is 0.
    for (std::size_t i = 0; i < shown; ++i)
        fileMenu.Insert(exitAt + i, cmd::kRecentFileFirst + static_cast<int>(i),
                        wxString::Format("&%d %s", static_cast<int>((i + 1) % 10),
                                         wxString::FromUTF8(list[i])));
    if (shown > 0) fileMenu.InsertSeparator(exitAt + shown);
}

void InstallCommandTable() {
    PlaceWindowCommandItems();
    CommandTableAccess access;
    access.menuBar = &BuildMenuBar;
    // Each call builds a fresh menu, and the unique_ptr passes its ownership to the caller.
    access.plotPopup = [] { return std::unique_ptr<wxMenu>(BuildMenu(PlotPopupTable().entries)); };
    SetCommandTable(access);
}

}  // namespace tarvex
