// gamelayer-host: the headless host simulator.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "app/ContentFolder.h"
#include "app/HostSimulator.h"
#include "app/testscenes/TestScenes.h"
#include "devtools/tests/DevtoolsScenes.h"

namespace {
// The caller picks the stream: --help prints to standard output and exits with 0, an unknown
// argument prints to standard error and exits with 2.
void Usage(std::ostream& out) {
    out << "usage: gamelayer-host [--data DIR] [--script FILE] [--realtime] [--base-url URL]\n"
           "                      [--environment Develop|Staging|Production] [--content-url URL]\n"
           "                      [--content-dir DIR] [--request-timeout SECONDS]\n"
           "                      [--startup-limit SECONDS]\n"
           "  --data DIR          persistent-data folder (default: a fresh temporary folder)\n"
           "  --content-dir DIR   the built-in data: DIR/data, DIR/localization, DIR/streaming\n"
           "                      (default: ../share/gamelayer/content beside this program)\n"
           "  --script FILE       script to run (default: standard input)\n"
           "  --realtime          pace frames at 30 per second instead of as fast as possible\n"
           "  --base-url URL      the backend that send-app-data hands over (http:// or https://)\n"
           "  --environment NAME  the environment that send-app-data hands over (default: Develop)\n"
           "  --content-url URL   the content host of game content and images (http:// or https://)\n"
           "  --request-timeout S every web request times out after S seconds (default: its own)\n"
           "  --startup-limit S   the start-up's app-data load waits S seconds in all (default: 45)\n";
}
}  // namespace

// Reads the arguments from left to right into the options, fills in the content folder if none was
// given, opens the script, then hands over to the simulator, whose Run result becomes the exit
// code. The first bad argument ends the program with 2 before a simulator exists. When an option
// is repeated, the last value wins.
int main(int argc, char** argv) {
    app::HostSimulator::Options options;
    // The tests-only scenes, for open-scene; the embeddable library never has them.
    options.registerScenes = [] {
        app::testscenes::Register();
        devtools::RegisterTestScenes();
    };
    std::string scriptPath;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // The bound check keeps argv[++i] on a real argument. An option that needs a value but
        // comes last matches no branch here and ends up as an unknown argument. The value is taken
        // as it stands, even if it starts with dashes.
        if (a == "--data" && i + 1 < argc) {
            options.dataFolder = argv[++i];
        } else if (a == "--content-dir" && i + 1 < argc) {
            options.contentFolder = argv[++i];
        } else if ((a == "--request-timeout" || a == "--startup-limit") && i + 1 < argc) {
            std::string text = argv[++i];
            char* end = nullptr;
            float seconds = std::strtof(text.c_str(), &end);
            // end points into text at the first character strtof did not use, so "2.5" passes and
            // "2.5s" stops at the s. "1e99" overflows to infinity and "nan" parses as a number, so
            // isfinite has to refuse both; the last test refuses 0 and negatives.
            if (text.empty() || *end != '\0' || !std::isfinite(seconds) || !(seconds > 0)) {
                std::cerr << "gamelayer-host: " << a << " needs a number of seconds above 0\n";
                return 2;
            }
            (a == "--request-timeout" ? options.requestTimeout : options.startupLimit) = seconds;
        } else if (a == "--script" && i + 1 < argc) {
            scriptPath = argv[++i];
        } else if (a == "--realtime") {
            options.realtime = true;
        } else if (a == "--base-url" && i + 1 < argc) {
            options.baseUrl = argv[++i];
            if (options.baseUrl.rfind("http://", 0) != 0 && options.baseUrl.rfind("https://", 0) != 0) {
                std::cerr << "gamelayer-host: --base-url needs an http:// or https:// URL\n";
                return 2;
            }
        } else if (a == "--content-url" && i + 1 < argc) {
            options.contentHost = argv[++i];
            if (options.contentHost.rfind("http://", 0) != 0 && options.contentHost.rfind("https://", 0) != 0) {
                std::cerr << "gamelayer-host: --content-url needs an http:// or https:// URL\n";
                return 2;
            }
        } else if (a == "--environment" && i + 1 < argc) {
            options.environment = app::HostSimulator::EnvironmentName(argv[++i]);
            if (options.environment.empty()) {
                std::cerr << "gamelayer-host: --environment is Develop, Staging or Production\n";
                return 2;
            }
        } else if (a == "--help" || a == "-h") {
            // Takes effect as soon as it is reached: a bad argument before it still ends with 2,
            // and those after it are not looked at.
            Usage(std::cout);
            return 0;
        } else {
            std::cerr << "gamelayer-host: unknown argument " << a << "\n";
            Usage(std::cerr);
            return 2;
        }
    }
    // An empty --content-dir value counts as not given. The default follows the program's own
    // location, not the working directory.
    if (options.contentFolder.empty()) {
        std::filesystem::path self = app::RunningExecutable();
        if (self.empty()) {
            std::cerr << "gamelayer-host: cannot tell where this program is; give --content-dir DIR\n";
            return 2;
        }
        options.contentFolder = app::ContentFolderBeside(self).string();
    }
    // Declared out here because Run reads from it by reference; it stays unopened when the script
    // comes from standard input.
    std::ifstream file;
    if (!scriptPath.empty()) {
        file.open(scriptPath);
        if (!file) {
            std::cerr << "gamelayer-host: cannot read " << scriptPath << "\n";
            return 2;
        }
    }
    app::HostSimulator sim(options, std::cout, std::cerr);
    return sim.Run(scriptPath.empty() ? std::cin : file);
}
