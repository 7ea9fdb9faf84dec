// The start's checks in one sequence, each ending the program with its own line.
#include "SessionStart.h"

#include "../ProblemLine.h"
#include "../SessionBus.h"
#include "../StartChecks.h"
#include "CommandLine.h"
#include "DisplayProbe.h"
#include "SessionEnd.h"

#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// One heap for every thread. Qt's event thread would otherwise reserve an arena of 64 MiB of
// address space for its few allocations, which counts in full against an address-space limit
// and decides, by where it falls, whether Qt's own allocations at start-up succeed.
void LimitAllocatorArenas() {
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, 1);
#endif
}

} // namespace

std::optional<GeometryRequest> StartSession(int& argc, char** argv, const TProgramInfo& program) {
    SetProblemName(program.Name);
    const QString name = QString::fromStdString(program.Name);
    const DisplayRequest request = ReadCommandLine(argc, argv, program);
    LimitAllocatorArenas();
    if (const std::optional<StartRefusal> refusal = CheckStart(); refusal) {
        EndProgram(QString::fromStdString(refusal->problem), refusal->status);
    }
    if (const QString problem = DisplayProblem(request, name); !problem.isEmpty()) {
        EndProgram(problem);
    }
    if (const std::optional<std::string> notice = LeaveOutSilentSessionBus(); notice) {
        PrintProblem(notice->c_str());
    }
    // Qt keeps argc and argv for the life of the application and takes its own options out.
    static int qtArgc = argc;
    static std::vector<char*> qtArgv(argv, argv + argc + 1);
    RemoveGeometryOptions(qtArgv);
    qtArgc = static_cast<int>(qtArgv.size()) - 1;
    StartQt(qtArgc, qtArgv.data());
    EndWhenDisplayIsLost(request.display);
    return request.geometry;
}
