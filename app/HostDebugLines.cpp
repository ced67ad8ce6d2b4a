// The script lines that drive the developer tools: the debug console's panel and options, the
// immediate-mode buttons of the test components, and the legibility check of the screen.
#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>

#include "app/HostSimulator.h"
#include "engine/debugconsole/DebugConsole.h"
#include "engine/gui/ImmediateGui.h"
#include "engine/json/JsonRecord.h"
#include "engine/ui/LegibilityCheck.h"
#include "host/localization/dictionary/LocDictionary.h"

namespace app {

namespace {

// A missing value becomes JSON null; otherwise the visitor writes whichever type the variant
// holds.
nlohmann::ordered_json ValueJson(const std::optional<engine::debugconsole::OptionValue>& value) {
    if (!value) return nullptr;
    return std::visit(
        [](const auto& v) -> nlohmann::ordered_json {
            using T = std::decay_t<decltype(v)>;
            // JSON numbers are kept as doubles, and 0.1f widened to double would print as
            // 0.10000000149011612, so floats go through the engine's own writer.
            if constexpr (std::is_same_v<T, float>)
                return engine::json::detail::WriteFloat(v);
            else
                return v;
        },
        *value);
}

// "<category>/<label>": the category ends at the first "/", the label may hold anything.
bool SplitOption(const std::string& text, std::string& category, std::string& label) {
    // "Player/Speed/Max" gives category "Player" and label "Speed/Max"; "/Speed" and "Player/" are
    // refused because one half is empty.
    size_t slash = text.find('/');
    if (slash == std::string::npos) return false;
    category = text.substr(0, slash);
    label = text.substr(slash + 1);
    return !category.empty() && !label.empty();
}

}  // namespace

// The result says whether the command belongs here, `ok` whether it succeeded. Wrong usage
// therefore returns true with `ok` false; returning false would make RunLine call the command
// unknown.
bool HostSimulator::DebugToolLine(const std::string& cmd, const std::string& args, bool& ok) {
    if (cmd == "legible") {
        if (!Trim(args).empty()) {
            _err << "legible: usage: legible\n";
            ok = false;
            return true;
        }
        const host::LocDictionary* dictionary = host::LocDictionary::Instance();
        // Tells the check which shown texts are dictionary keys; without a dictionary no text
        // counts as one.
        const auto problems = engine::FindLegibilityProblems([dictionary](std::string_view text) {
            return dictionary && dictionary->ContainsKey(std::string(text));
        });
        // All problems are printed before the line fails, so one run names them all.
        for (const auto& p : problems) _err << "legible: " << p.path << " " << p.what << "\n";
        ok = problems.empty();
        return true;
    }
    if (cmd == "gui") {
        const std::string rest = Trim(args);
        // rfind at position 0 is a prefix test, and "press " is six characters long, hence
        // substr(6). The text is trimmed, so a bare "press" has lost its blank and fails here.
        if (rest.rfind("press ", 0) != 0 || Trim(rest.substr(6)).empty()) {
            _err << "gui: usage: gui press <button text>\n";
            ok = false;
            return true;
        }
        std::string error;
        ok = engine::gui::Press(Trim(rest.substr(6)), &error);
        if (!ok) _err << "gui press: " << error << "\n";
        return true;
    }
    if (cmd != "console") return false;
    // From here on each path returns true, so `ok` starts as false and only a success changes it.
    ok = false;
    const std::string rest = Trim(args);
    const size_t space = rest.find_first_of(" \t");
    // Without a blank `space` is npos, and substr then takes the whole text.
    const std::string what = rest.substr(0, space);
    const std::string value = space == std::string::npos ? std::string() : Trim(rest.substr(space + 1));
    const char* usage =
        "console: usage: console open | close | options | press <category>/<label> | set <category>/<label> "
        "<value>\n";
    // Checked before the console is looked up, so a misspelt word gets the usage even where there
    // is no console.
    if (what != "open" && what != "close" && what != "options" && what != "press" && what != "set") {
        _err << usage;
        return true;
    }
    auto* console = engine::debugconsole::DebugConsole::Instance();
    if (!console) {
        _err << "console " << what << ": there is no debug console (none outside development builds)\n";
        return true;
    }
    if (what == "open" || what == "close") {
        if (!value.empty()) {
            _err << usage;
            return true;
        }
        if (what == "open")
            console->ShowPanel();
        else
            console->HidePanel();
        ok = true;
        return true;
    }
    if (what == "options") {
        auto& e = _layer->Engine();
        nlohmann::ordered_json line;
        line["frame"] = e.FrameCount();
        line["time"] = std::round(e.GameTime() * 10000.0) / 10000.0;
        line["console"] = nlohmann::ordered_json::array();
        for (const auto& row : console->Rows())
            line["console"].push_back({{"page", row.page},
                                       {"category", row.category},
                                       {"label", row.label},
                                       {"value", ValueJson(row.value)},
                                       {"readOnly", row.readOnly}});
        // Indent -1 keeps the output on one line, and the replace handler swaps invalid UTF-8 in a
        // label or value for a substitute character where dump would otherwise throw.
        _out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
        _out.flush();
        ok = true;
        return true;
    }
    std::string option = value;
    std::string text;
    if (what == "set") {
        // The value is the last word; the label before it may hold blanks.
        const size_t last = value.find_last_of(" \t");
        // For "set Player/Top Speed 2.5" the value is "Player/Top Speed 2.5": the last blank
        // splits it into option "Player/Top Speed" and text "2.5". No blank means that no value
        // was given.
        if (last == std::string::npos) {
            _err << usage;
            return true;
        }
        option = Trim(value.substr(0, last));
        text = value.substr(last + 1);
    }
    std::string category;
    std::string label;
    if (!SplitOption(option, category, label)) {
        _err << usage;
        return true;
    }
    std::string error;
    ok = what == "press" ? console->Press(category, label, &error) : console->Set(category, label, text, &error);
    if (!ok) _err << "console " << what << ": " << error << "\n";
    return true;
}

}  // namespace app
