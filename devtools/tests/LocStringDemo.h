#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}
namespace host {
class LocString;
}

namespace devtools {

// Demo: a text label that cycles through localized strings, half a second each, so that a
// language switch can be watched changing them.
class LocStringDemo : public engine::Component {
public:
    static constexpr const char* SceneName = "LocStringDemo";
    // The test scene that holds one, for gamelayer-host's open-scene.
    static void RegisterScene();

    struct keyDef {
        std::string Key;
        std::string Placeholder;  // shown when the key has no translation
        std::vector<std::string> Params;
    };

    static constexpr double SecondsPerString = 0.5;

    LocStringDemo();
    // The scene settings; the strings are made again when the copy starts.
    LocStringDemo(const LocStringDemo& other);
    ~LocStringDemo() override;

    std::vector<keyDef> keyDefs;

    // The index of the string shown at `seconds` of game time among `count` strings.
    static int IndexAt(double seconds, int count);

    void WhenStarted() override;
    void EachFrame() override;

private:
    std::vector<std::unique_ptr<host::LocString>> strings;
    engine::Ref<engine::Text> text;
};

}  // namespace devtools
