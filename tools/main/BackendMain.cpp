// gamelayer-backend: the loopback test backend with its standing answers, as a process of its
// own, so gamelayer-host (or anything else) can run against it, with the games' content under
// "/content". Prints its base URL on the first line of standard output and the content host's on
// the second, and serves until standard input closes or it is told to stop.
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "tools/BackendRoutes.h"
#include "tools/ContentHost.h"
#include "tools/TestBackend.h"

namespace {
void Usage(std::ostream& out) {
    out << "usage: gamelayer-backend [--data DIR]\n"
           "  --data DIR  folder of the standing answers (default: tools/backend-data of the source tree)\n";
}
}  // namespace

int main(int argc, char** argv) {
    std::string dataFolder = tools::DefaultBackendDataFolder();
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--data" && i + 1 < argc) {
            dataFolder = argv[++i];
        } else if (a == "--help" || a == "-h") {
            Usage(std::cout);
            return 0;
        } else {
            std::cerr << "gamelayer-backend: unknown argument " << a << "\n";
            Usage(std::cerr);
            return 2;
        }
    }

    // Signals are taken by sigwait below, so every thread (the server's too) must block them.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    sigaddset(&stop, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    tools::TestBackend backend;
    if (!backend.IsRunning()) {
        std::cerr << "gamelayer-backend: could not listen on the loopback interface\n";
        return 1;
    }
    tools::AddBackendRoutes(backend, dataFolder);
    // A scenario may change the content too; any other answer folder serves the standing content.
    const bool scenario = tools::AnswerFolders(dataFolder).size() > 1;
    std::string contentHost =
        tools::ServeGameContent(backend, scenario ? dataFolder : tools::DefaultContentDataFolder());
    std::cout << backend.BaseUrl() << '\n' << contentHost << std::endl;

    // The parent closing our standard input is the other way to stop (a script that dies).
    std::thread([] {
        char buffer[256];
        while (::read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
        }
        ::kill(::getpid(), SIGTERM);
    }).detach();

    int signal = 0;
    sigwait(&stop, &signal);
    return 0;
}
