// The main window alone, with fresh settings, for tests of its own commands.
#pragma once

#include <gtest/gtest.h>

#include "app/ui/doc_manager.h"
#include "app/ui/main_frame.h"
#include "settings/settings.h"
#include "support/ui/flush_windows.h"
#include "support/ui/menu_choice.h"

namespace tarvex::test {

class MainFrameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSettings();
        frame = new CMainFrame(&manager, "Tarvex");
    }
    void TearDown() override {
        DestroyAndFlush(frame);
        ResetSettings();
    }
    void Choose(int id, const char* label) { ChooseMenuItem(*frame, id, label); }

    CTarvex96DocManager manager;
    CMainFrame* frame = nullptr;
};

}  // namespace tarvex::test
