// The menus of every kind of window and the plots' context menu, item for item: texts with
// their mnemonics and accelerators, ids, check marks, separators and sub-menus, in order.
// However the menus come to be assembled, what the user sees stays as the golden file has it.
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <wx/menu.h>

#include "app/ui/menus.h"
#include "gui/command_table.h"
#include "support/golden_files.h"
#include "support/ui/program_fixture.h"

namespace tarvex {
namespace {

void DumpMenu(const wxMenu& menu, const std::string& indent, std::string& out) {
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSeparator()) {
            out += indent + "----\n";
            continue;
        }
        out += indent + (item->IsCheckable() ? "[x] " : "") + item->GetItemLabel().utf8_string();
        if (item->IsSubMenu()) {
            out += " >\n";
            DumpMenu(*item->GetSubMenu(), indent + "    ", out);
        } else {
            out += "  #" + std::to_string(item->GetId()) + "\n";
        }
    }
}

class MenuLayout : public test::ProgramFixture {};

TEST_F(MenuLayout, EveryWindowKindKeepsItsMenusItemForItem) {
    const std::pair<WindowKind, const char*> kinds[] = {
        {WindowKind::Main, "main"},
        {WindowKind::Map, "map"},
        {WindowKind::Profile, "profile"},
        {WindowKind::Reading3D, "contour and 3-D"},
        {WindowKind::BaseStation, "base station"},
        {WindowKind::Airborne, "airborne"},
    };
    std::string out;
    for (const auto& [kind, name] : kinds) {
        out += std::string("== ") + name + "\n";
        std::unique_ptr<wxMenuBar> bar(BuildMenuBar(kind));
        for (std::size_t i = 0; i < bar->GetMenuCount(); ++i) {
            out += bar->GetMenuLabel(i).utf8_string() + "\n";
            DumpMenu(*bar->GetMenu(i), "    ", out);
        }
    }
    out += "== plot context menu\n";
    DumpMenu(*CommandTable().plotPopup(), "    ", out);
    EXPECT_EQ(test::CompareWithGolden("app/ui", "menu_layout.txt", out), "");
}

}  // namespace
}  // namespace tarvex
