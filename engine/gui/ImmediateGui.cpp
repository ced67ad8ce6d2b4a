#include "engine/gui/ImmediateGui.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine::gui {

namespace {

// The drawing of the frame under way and of the last completed one, and the presses waiting
// for their button. A frame completes at the engine's render phase, after the late hooks that
// draw.
struct GuiRecord {
    long long frame = -1;  // the frame `current` belongs to
    std::vector<DrawnItem> current;
    std::vector<DrawnItem> last;
    bool completed = false;  // some frame has completed since drawing began
    struct Pending {
        std::string text;
        long long queuedAt;
    };
    std::vector<Pending> presses;
    bool hooked = false;

    // A drawing that belongs to an earlier frame than `now` is complete; it becomes the last.
    void Roll(long long now) {
        if (frame == now) return;
        if (frame >= 0) {
            last = frame == now - 1 ? std::move(current) : std::vector<DrawnItem>{};
            completed = true;
        }
        current.clear();
        frame = now;
    }

    void EndFrame(long long now) {
        last = frame == now ? std::move(current) : std::vector<DrawnItem>{};
        current.clear();
        frame = -1;
        completed = true;
    }
};

GuiRecord* Record(bool create) {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return nullptr;
    GuiRecord* r = create ? &e->GetRegistry().Get<GuiRecord>() : e->GetRegistry().Find<GuiRecord>();
    if (r && !r->hooked) {
        r->hooked = true;
        // The hook lives as long as the engine, and so does the record it reaches.
        e->AddPhaseHook(FramePhase::Render, [e] {
            if (auto* rec = e->GetRegistry().Find<GuiRecord>()) rec->EndFrame(e->FrameCount());
        });
    }
    return r;
}

void Draw(bool isButton, const std::string& text) {
    GuiRecord* r = Record(true);
    if (!r) return;
    r->Roll(Engine::Current().FrameCount());
    r->current.push_back(DrawnItem{isButton, text});
}

}  // namespace

void Label(const std::string& text) { Draw(false, text); }

bool Button(const std::string& text) {
    Draw(true, text);
    GuiRecord* r = Record(false);
    if (!r) return false;
    const long long now = Engine::Current().FrameCount();
    auto it = std::find_if(r->presses.begin(), r->presses.end(),
                           [&](const GuiRecord::Pending& p) { return p.text == text && p.queuedAt < now; });
    if (it == r->presses.end()) return false;
    r->presses.erase(it);
    return true;
}

std::vector<DrawnItem> LastFrame() {
    GuiRecord* r = Record(false);
    if (!r) return {};
    return r->completed ? r->last : r->current;
}

bool Press(const std::string& text, std::string* error) {
    auto drawn = LastFrame();
    bool found = std::any_of(drawn.begin(), drawn.end(),
                             [&](const DrawnItem& d) { return d.isButton && d.text == text; });
    if (!found) {
        if (error) *error = "no button \"" + text + "\" was drawn in the last frame";
        return false;
    }
    GuiRecord* r = Record(true);
    r->presses.push_back(GuiRecord::Pending{text, Engine::Current().FrameCount()});
    return true;
}

}  // namespace engine::gui
