// unspool: converts the compressed dump of the T-430 into the ASCII station format.
#include <string>
#include <vector>

#include "instruments/dump/unspool_main_routine.h"
#include "unspool/console_host.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    tarvex::ConsoleUnspoolHost host;
    return tarvex::UnspoolMain(args, host);
}
