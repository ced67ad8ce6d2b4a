#pragma once
// A renderer for tests of code that drives renderers: it keeps the renderer contract (one pending
// answer at a time, a new Render dismisses what is shown, Dismiss ends the running sequence and
// never answers) and lets the test answer for the player.
#include <vector>

#include "tutorials/TutorialElement.h"
#include "tutorials/TutorialRenderer.h"

namespace tutorials::test {

class ScriptedRenderer : public TutorialRenderer {
public:
    struct Shown {
        TutorialElement* item;
        bool skippable;
    };
    std::vector<Shown> shown;  // every element presented, in order

    bool Active() const override { return _active; }
    void Render(TutorialElement* item, CompletedHandler onCompleted, bool skippable) override {
        if (_active) DismissElement();
        _active = true;
        _current = item;
        _onCompleted = onCompleted;
        shown.push_back({item, skippable});
    }
    void Dismiss() override {
        DismissElement();
        StopSequence();
    }

    TutorialElement* Current() const { return _active ? _current : nullptr; }
    void Next() { Answer(true); }
    void Skip() { Answer(false); }

private:
    void DismissElement() {
        _active = false;
        _current = nullptr;
        _onCompleted = nullptr;
    }
    void Answer(bool result) {
        CompletedHandler handler = _onCompleted;
        DismissElement();
        if (handler) handler(result);
    }

    bool _active = false;
    TutorialElement* _current = nullptr;
    CompletedHandler _onCompleted;
};

// A plain element with fixed texts.
class PlainElement : public TutorialElement {
public:
    std::string Title() const override { return "title"; }
    std::string Text() const override { return "text"; }
};

}  // namespace tutorials::test
