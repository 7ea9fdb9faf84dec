// The start's checks in one sequence, each ending the program with its own line, and Qt's start
// with its platform plugin's messages held until it is known to have started.
#include "SessionStart.h"

#include "../session/ProblemLine.h"
#include "../session/SessionBus.h"
#include "../session/StartChecks.h"
#include "CommandLine.h"
#include "DisplayProbe.h"
#include "GeometryOption.h"
#include "QtMessages.h"
#include "SessionEnd.h"

#include <QApplication>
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

[[noreturn]] void CannotStart(const QString& reasons) {
    EndProgram(QStringLiteral("cannot start the window system: %1").arg(reasons));
}

// Constructs the QApplication from the real argv. Should Qt still fail to start a platform
// plugin, that is one line on stderr and status 1; the warnings Qt printed on the way are shown
// only when it succeeds.
void StartQt(int& argc, char** argv) {
    HoldQtMessages(CannotStart);
    // Reachable until the process ends: Qt's own statics must outlive it.
    static auto* const app = new QApplication(argc, argv);
    static_cast<void>(app);
    ReleaseDisplayProbe();
    ReleaseQtMessages();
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
