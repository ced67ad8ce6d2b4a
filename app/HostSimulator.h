#pragma once
#include <deque>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/GameLayer.h"
#include "engine/math/Vector2.h"

namespace app {

// Plays the native host's part against a running game layer: runs a script of host calls and
// frame steps, and prints every host message as one JSON line.
//
// Script lines (one command per line, `#` starts a comment):
//   call <Object> <Method> [argument to the end of the line]
//   frames <N>
//   seconds <S>                                   game time (fails once its clock stood still 30 s)
//   until-message <type> [<Message>|*] [<timeout>] frames until such a host message (wall-clock
//                                                  timeout in seconds, default 30); for analytics
//                                                  (type 6) the event name stands for the Message
//   tap <object path>
//   until-shown <object path> [<timeout>]         frames until the object is shown: active, and
//                                                  every canvas group from it up fully faded in
//                                                  (wall-clock timeout in seconds, default 30)
//   device permission <name> Granted|Denied|ShouldAsk   the phone's answer from now on
//   device reachable true|false
//   device id <text> | device model <text>
//   device back                                   the device back button (pressed, released)
//   send-app-data                                 the host's start-up data (SendAppData) with the
//                                                  base URL and environment of the options
//   texts <object path>                           prints the texts shown under the object, as
//                                                  {"frame", "time", "texts": [{"path", "text"}]}
//   watch-texts <object path>                     from now on prints each text under the object
//                                                  when it changes, as {"frame", "time", "path", "text"}
//   screenshot <file.png>                         renders the screen into a PNG file
//   legible                                       fails naming every text that does not fit its
//                                                  rect or leaves the screen, every graphic wholly
//                                                  off it and every localization key shown
//   touch <x> <y>                                 finger 0 down at a screen point, up the next frame
//   drag <x0> <y0> <x1> <y1> <frames>             finger 0 down, moved evenly over the frames, up
//   swipe up|down|left|right                      a drag from the centre over a quarter of the
//                                                  shorter side in 5 frames
//   key <KeyCode name>                            down this frame, up the next
//   stick <x> <y>                                 the on-screen sticks' direction until the next one
//   ar supported|unsupported                      the device's AR support (before the first frame:
//                                                  it decides the start-up's AR check)
//   ar-plane <x> <y> <z>                          a horizontal plane the AR session finds next frame
//   ar-light <brightness>|none                    the camera frames' light estimate
//   device location <lat> <lng> | device heading <degrees>
//   open-scene <name>                             loads a registered scene beside "Main"
//   pause | resume                                the app goes to the background / comes back
//                                                  (the host's OnApplicationPause)
//   quit
// A command's argument is never echoed: the host's calls carry the player's token.
// When the game layer asks to quit (gamelayer_quit_requested), the run stops and prints the line
// {"frame": N, "time": T, "quitRequested": true}. However the run ends (quit, the script's end, a
// failed line, the layer's own request), it ends through the app's quit.
class HostSimulator {
public:
    struct Options {
        std::string dataFolder;  // empty: a fresh temporary folder
        bool realtime = false;
        // What `send-app-data` hands over.
        std::string baseUrl;
        std::string environment = "Develop";
        std::string clientVersion = "1.0.0";
        std::string locale = "en-US";
        // The content host's base URL (gamelayer-host --content-url); empty: none.
        std::string contentHost;
        // Registers extra scenes with the booted engine (the tests-only scenes for open-scene).
        std::function<void()> registerScenes;
        // The built-in data folder (data, localization, streaming assets); empty: the engine's
        // own search.
        std::string contentFolder;
        // The time-out of every web request (gamelayer-host --request-timeout); none: each its own.
        std::optional<float> requestTimeout;
        // The bound of the start-up's app-data wait (gamelayer-host --startup-limit); none: 45 s.
        std::optional<float> startupLimit;
    };

    // "Develop", "Staging" or "Production" in any letter case, in its own spelling; empty for
    // anything else.
    static std::string EnvironmentName(const std::string& text);

    HostSimulator(Options options, std::ostream& out, std::ostream& err);
    ~HostSimulator();

    // Runs the script to its end or its first failure; returns the process exit code.
    int Run(std::istream& script);
    // Runs one line; false when it failed.
    bool RunLine(const std::string& line);

    GameLayerInstance& Layer() { return *_layer; }

private:
    struct Message {
        long long frame;
        double time;
        std::string json;
    };
    // The text without the blanks around it.
    static std::string Trim(const std::string& text);
    void Receive(const std::string& json);
    void Frames(int count);
    bool UntilMessage(const std::string& args);
    // until-shown and until-tappable: frames until the object is shown (and, when `tappable`, a
    // control on it takes taps).
    bool UntilShown(const std::string& command, const std::string& args, bool tappable);
    // Reads "<object path> [<timeout seconds>]" (30 s when none is given); false (with the usage
    // logged) when the words do not fit.
    bool PathAndTimeout(const std::string& command, const std::string& args, std::string& path,
                        double& timeout);
    bool UntilText(const std::string& args);
    // until-hidden: frames until the object shows nothing (gone, inactive or faded out).
    bool UntilHidden(const std::string& args);
    // until-log: frames until a line the engine logged since the start contains the text.
    bool UntilLog(const std::string& text);
    // Steps frames until `done` answers true (checked before each frame), the layer asks to quit,
    // or `timeout` seconds of real time have passed; true when it was done.
    bool FramesUntil(double timeout, const std::function<bool()>& done);
    bool TapUntilShown(const std::string& args);
    bool DeviceCommand(const std::string& args);
    // The input and device lines (HostInputLines.cpp): true when `cmd` is one, with `ok` its outcome.
    bool InputLine(const std::string& cmd, const std::string& args, bool& ok);
    // The developer-tool lines (HostDebugLines.cpp): the debug console, the immediate-mode
    // buttons and the legibility check; true when `cmd` is one, with `ok` its outcome.
    bool DebugToolLine(const std::string& cmd, const std::string& args, bool& ok);
    bool DeviceSensorLine(const std::string& what, const std::string& value);
    void Drag(engine::Vector2 from, engine::Vector2 to, int frames);
    bool SendAppData();
    bool PrintTexts(const std::string& path);
    // The screen pixels that the renderers under `path` change (the screen drawn with and without
    // them); -1 when there is no active object at `path`.
    int DrawnPixels(const std::string& path);
    bool PrintDrawn(const std::string& args);
    bool UntilDrawn(const std::string& args);
    bool WatchTexts(const std::string& path);
    void PrintChangedTexts();
    void PrintQuitRequest();

    Options _options;
    std::ostream& _out;
    std::ostream& _err;
    std::unique_ptr<GameLayerInstance> _layer;
    std::vector<Message> _messages;
    // The engine's log lines of the run (written from any thread), for until-log: the last
    // `kKept`, with the count of those dropped before them.
    struct LoggedLines {
        static constexpr size_t kKept = 20000;
        std::mutex mutex;
        std::deque<std::string> lines;
        size_t dropped = 0;
    };
    std::shared_ptr<LoggedLines> _logged = std::make_shared<LoggedLines>();
    size_t _cursor = 0;  // messages before it were consumed by an earlier until-message
    // watch-texts: the watched roots and the last text printed per path.
    std::vector<std::string> _watchedRoots;
    std::map<std::string, std::string> _watchedTexts;
    bool _quit = false;
    bool _appQuit = false;  // the run's end went through the app's quit
};

}  // namespace app
