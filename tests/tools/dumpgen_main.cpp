// dumpgen: writes example compressed T-430 dumps for tests and trials.
//   dumpgen --example <name> <output.bin>
//   dumpgen --list
#include <cstdio>
#include <cstring>
#include <string>

#include "support/dump/dump_examples.h"

// Writes one named example to a file, or lists the names. The name is looked up before the output
// is opened, so a wrong one leaves an existing file untouched. Bad arguments or an unknown name
// exit with 2, file errors with 1.
int main(int argc, char** argv) {
    using tarvex::test::ExampleDump;
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        for (const auto& name : tarvex::test::ExampleDumpNames()) std::printf("%s\n", name.c_str());
        return 0;
    }
    if (argc != 4 || std::strcmp(argv[1], "--example") != 0) {
        std::fprintf(stderr,
                     "usage: dumpgen --example <name> <output.bin>\n       dumpgen --list\n");
        return 2;
    }
    const auto bytes = ExampleDump(argv[2]);
    if (bytes.empty()) {
        std::fprintf(stderr, "dumpgen: no example called \"%s\" (see dumpgen --list)\n", argv[2]);
        return 2;
    }
    std::FILE* out = std::fopen(argv[3], "wb");
    if (!out) {
        std::fprintf(stderr, "dumpgen: cannot create %s\n", argv[3]);
        return 1;
    }
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // Closing comes first in the test so that it happens even after a short write, and it can
    // reveal a failure while flushing buffered bytes.
    if (std::fclose(out) != 0 || !ok) {
        std::fprintf(stderr, "dumpgen: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
