#pragma once
// gamelayer-host run as a process, as a user runs it: its exit code, output and host messages.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace apptest {

struct HostMessage {
    int type = -1;
    nlohmann::json payload = nlohmann::json::object();  // the payload as an object ({} when none)
    std::string Code() const {
        auto m = payload.find("Message");
        if (m == payload.end()) return {};
        return m->is_string() ? m->get<std::string>() : m->dump();
    }
};

struct HostRun {
    int exitCode = -1;
    std::string out, err;
    std::vector<HostMessage> messages;
    bool quitRequested = false;
};

// A fresh folder for the running test, with an empty data/ folder for the host: named after the
// test and this process, so that parallel runs never share one.
// The index of the first host message of `type` with `code` at or after `from`; npos when none.
inline size_t IndexOf(const HostRun& run, int type, const std::string& code, size_t from = 0) {
    for (size_t i = from; i < run.messages.size(); ++i)
        if (run.messages[i].type == type && run.messages[i].Code() == code) return i;
    return std::string::npos;
}

// The properties of every analytics event (type 6) named `name`, in order.
inline std::vector<nlohmann::json> Events(const HostRun& run, const std::string& name) {
    std::vector<nlohmann::json> out;
    for (const HostMessage& m : run.messages)
        if (m.type == 6 && m.payload.value("eventName", "") == name)
            out.push_back(m.payload.value("properties", nlohmann::json::object()));
    return out;
}

inline std::filesystem::path FreshTestFolder(const std::string& prefix) {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        (prefix + "-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    return dir;
}

inline std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The shell command that runs gamelayer-host as a user does: from `dir` (outside the checkout),
// without the tests' source-folder variable, its data folder dir/data and its output in dir.
inline std::string HostCommand(const std::filesystem::path& dir, const std::string& arguments) {
    return "cd '" + dir.string() + "' && exec env -u GAMELAYER_SOURCE_DIR " + GAMELAYER_HOST_PATH + " --data " +
           (dir / "data").string() + " " + arguments + " >" + (dir / "out").string() + " 2>" +
           (dir / "err").string();
}

// The output of a run that has ended, read from dir.
inline HostRun ReadRun(const std::filesystem::path& dir, int exitCode) {
    HostRun run;
    run.exitCode = exitCode;
    run.out = ReadText(dir / "out");
    run.err = ReadText(dir / "err");
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) continue;
        if (j.value("quitRequested", false)) run.quitRequested = true;
        if (!j.contains("message") || !j["message"].is_object()) continue;
        const auto& m = j["message"];
        HostMessage message;
        if (m.contains("SwiftMessageType") && m["SwiftMessageType"].is_number_integer())
            message.type = m["SwiftMessageType"].get<int>();
        nlohmann::json payload = m.value("Payload", nlohmann::json::object());
        if (payload.is_string()) payload = nlohmann::json::parse(payload.get<std::string>(), nullptr, false);
        if (payload.is_object()) message.payload = std::move(payload);
        run.messages.push_back(std::move(message));
    }
    return run;
}

// Runs gamelayer-host with `arguments` (see HostCommand) to its end.
inline HostRun RunHost(const std::filesystem::path& dir, const std::string& arguments) {
    int status = std::system(HostCommand(dir, arguments).c_str());
    return ReadRun(dir, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
}

// gamelayer-host started in the background, so that a test can kill it.
class BackgroundHost {
public:
    BackgroundHost(const std::filesystem::path& dir, const std::string& arguments) {
        std::string command = HostCommand(dir, arguments);
        const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
        // The shell execs the host, so this is the host's own process id.
        if (posix_spawn(&_pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) _pid = -1;
    }
    ~BackgroundHost() {
        if (_pid > 0) Kill();
    }
    bool Started() const { return _pid > 0; }
    void Kill() {
        ::kill(_pid, SIGKILL);
        int status = 0;
        ::waitpid(_pid, &status, 0);
        _pid = -1;
    }

private:
    pid_t _pid = -1;
};

// A road script's file in the checkout's content/scripts/.
inline std::filesystem::path RoadScriptPath(const std::string& name) {
    const char* source = std::getenv("GAMELAYER_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / "content/scripts" / name;
}

// Runs gamelayer-host against the loopback backend at `baseUrl` with its game content served from
// `contentHost`, playing `script`; `extra` adds more arguments.
inline HostRun RunRoad(const std::filesystem::path& dir, const std::string& baseUrl, const std::string& contentHost,
                       const std::filesystem::path& script, const std::string& extra = "") {
    return RunHost(dir, "--base-url " + baseUrl + " --content-url " + contentHost + " --script " + script.string() +
                            (extra.empty() ? "" : " " + extra));
}

// A road script of the checkout (a path below it, such as "content/scripts/dashvale.txt").
inline std::string ReadScript(const std::string& path) {
    const char* source = std::getenv("GAMELAYER_SOURCE_DIR");
    return ReadText(std::filesystem::path(source ? source : ".") / path);
}

// What the road shows is drawn: every `drawn` line of `script` (the road's text) printed its
// objects covering a good patch of the screen (a speck is not a heroine), and every screenshot
// it names was written into `dir`.
inline void ExpectPlayDrawn(const HostRun& run, const std::filesystem::path& dir, const std::string& script) {
    constexpr int kMinPixels = 200;
    size_t asked = 0;
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("drawn ", 0) == 0) ++asked;
        if (line.rfind("screenshot ", 0) == 0) {
            const std::filesystem::path shot = dir / line.substr(std::string("screenshot ").size());
            EXPECT_TRUE(std::filesystem::exists(shot) && std::filesystem::file_size(shot) > 0) << shot;
        }
    }
    size_t printed = 0;
    std::istringstream out(run.out);
    for (std::string text; std::getline(out, text);) {
        auto line = nlohmann::json::parse(text, nullptr, false);
        if (line.is_discarded() || !line.is_object() || !line.contains("drawn")) continue;
        ++printed;
        for (const auto& entry : line["drawn"])
            EXPECT_GE(entry.value("pixels", 0), kMinPixels) << entry.value("path", "") << " is not drawn";
    }
    EXPECT_EQ(printed, asked);
}

// The texts printed by the run's `texts` lines, in output order.
inline std::vector<std::string> PrintedTexts(const HostRun& run) {
    std::vector<std::string> texts;
    std::istringstream lines(run.out);
    for (std::string text; std::getline(lines, text);) {
        auto line = nlohmann::json::parse(text, nullptr, false);
        if (line.is_discarded() || !line.is_object() || !line.contains("texts")) continue;
        for (const auto& t : line["texts"]) texts.push_back(t.value("text", ""));
    }
    return texts;
}

}  // namespace apptest
