// main() of the GUI test programs: starts wxWidgets (under Xvfb in CI), runs the tests
// on the GUI thread, and shuts wx down again. Listing the tests needs no display.
#include <clocale>
#include <cstdlib>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

#include "support/temp_dir.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // InitGoogleTest has taken its own flags out of argv: ask it, not argv.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

    // What the windows store straight in the settings file (the tips' place, say) goes to
    // a file of this run, never to the settings of whoever runs the tests.
    tarvex::test::TempDir settingsFolder;
    if (!std::getenv("TARVEX_INI"))
        ::setenv("TARVEX_INI", (settingsFolder / "tarvex.ini").c_str(), 1);

    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "cannot start wxWidgets (no display? run under xvfb-run)\n");
        return 1;
    }
    std::setlocale(LC_NUMERIC, "C");
    wxInitAllImageHandlers();
    int result = RUN_ALL_TESTS();
    wxEntryCleanup();
    return result;
}
