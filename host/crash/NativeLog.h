#pragma once
#include <functional>
#include <string>

namespace host {

// Where the Android log connector's lines go: the host's logging class
// "com.application.zarvo.logging.ZarvoLog", whose static methods "d", "w" and "e" take a tag and
// a text. The C entry points install the sink (on a device it calls that class; the headless host
// prints the lines on standard error). Kept per engine; without a sink the lines are dropped.
// Called on the main thread only.
class NativeLog {
public:
    // method: "d", "w" or "e".
    using Sink = std::function<void(const std::string& method, const std::string& tag, const std::string& text)>;

    static constexpr const char* ClassName = "com.application.zarvo.logging.ZarvoLog";

    static void SetSink(Sink sink);
    // True when a sink took the line.
    static bool Write(const std::string& method, const std::string& tag, const std::string& text);
};

}  // namespace host
