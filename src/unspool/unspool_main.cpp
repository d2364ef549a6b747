// unspool: converts the compressed dump of the T-430 into the ASCII station format.
#include <cstdio>

int main(int argc, char** argv) {
    (void)argv;
    if (argc < 2) {
        std::fprintf(stderr, "usage: unspool <input file> [<output file>] [switches]\n");
        return 1;
    }
    std::fprintf(stderr, "unspool: conversion is not available in this build\n");
    return 1;
}
