// The command line: read before Qt starts, and by the parser only where there is one.
#include "CommandLine.h"

DisplayRequest ReadCommandLine(int argc, const char* const* argv, const TProgramInfo& program) {
    // The usual start, from a menu or a shell: nothing to read, and no parser to build.
    if (argc <= 1) {
        return {};
    }
    return ParseCommandLine(argc, argv, program);
}
