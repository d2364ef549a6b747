#include <cstdio>
#include <string>
#include <vector>

#include "app/startup/startup.h"
#include "app/ui/tarvex_app.h"

wxIMPLEMENT_APP_NO_MAIN(tarvex::CTarvex96App);

// The usage is printed before the toolkit starts: it needs no display and no settings.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (tarvex::AsksForHelp(args)) {
        std::fputs(tarvex::UsageText().c_str(), stdout);
        return 0;
    }
    return wxEntry(argc, argv);
}
