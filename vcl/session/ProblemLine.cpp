// The program's lines on stderr, each after its name.
#include "ProblemLine.h"

#include <cstdio>
#include <utility>

namespace {

std::string problemName;

} // namespace

void SetProblemName(std::string name) {
    problemName = std::move(name);
}

void PrintProblem(const char* text, const char* more) noexcept {
    // One call: stderr is unbuffered, so glibc formats the line in a buffer on the stack, asks the
    // heap for nothing, and writes it whole, apart from any other thread's line.
    std::fprintf(stderr, "%s%s%s%s\n", problemName.c_str(), problemName.empty() ? "" : ": ", text,
                 more);
    std::fflush(stderr);
}
