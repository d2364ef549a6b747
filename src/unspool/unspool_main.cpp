// unspool: converts the compressed dump of the T-430 into the ASCII station format.
#include <string>
#include <vector>

#include "unspool/unspool_main_routine.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    tarvex::ConsoleUnspoolHost host;
    return tarvex::UnspoolMain(args, host);
}
