#pragma once
// A location game for the tests: a manager, a gameplay the test wins or loses, its panels (intro,
// countdown, outro, win and lose) and a HUD stand-in, with an owner that listens to the manager as
// a chapter state does and answers the collectible transaction as each test tells it.
#include <memory>
#include <string>
#include <vector>

#include "backend/payloads/PayloadTransactionCollectible.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "location/core/ILocationGameplayUI.h"
#include "location/core/LocationGameManager.h"
#include "location/core/LocationGameplay.h"
#include "location/ui/LocationCountdownUI.h"
#include "location/ui/LocationGameIntroUI.h"
#include "location/ui/LocationGameOutroUI.h"
#include "location/ui/tests/LocationPanelsSupport.h"
#include "session/data/DataCollectible.h"

namespace location::test {

// Every step of the game, in order, as the test game sees it.
using Trace = std::vector<std::string>;

class TestGameplay : public LocationGameplay {
public:
    Trace* trace = nullptr;
    bool win = false;
    bool lose = false;
    bool CheckWin() override { return win; }
    bool CheckLose() override { return lose; }
    void GameStart(Callback callback) override {
        trace->push_back("play " + GameStateKey());
        LocationGameplay::GameStart(std::move(callback));
    }
    void GameOver(Callback callback) override {
        trace->push_back("game over");
        LocationGameplay::GameOver(std::move(callback));
    }
    void DoImpulsePurchaseFailed() override {
        trace->push_back("purchase failed");
        LocationGameplay::DoImpulsePurchaseFailed();
    }
};

// The HUD as far as the manager and the gameplay use it: it starts and ends with the play at once
// and raises its events when the test says so.
class TestHud : public LocationGameUI, public ILocationGameplayUI {
public:
    int spendablesShown = 0;
    int cleanups = 0;
    void Cleanup() override {
        ++cleanups;
        LocationGameUI::Cleanup();
    }
    void DoDataUpdate(ILocationGameData*) override {}
    void GameStart(Callback callback) override {
        if (callback) callback();
    }
    void GameOver(Callback callback) override {
        if (callback) callback();
    }
    void SetCollectibleDataAsset(std::shared_ptr<session::DataCollectible>) override {}
    void ShowSpendables() override { ++spendablesShown; }
    void ClearSpendablesSpent() override {}
    const std::map<std::string, int>* SpendablesSpent() const override { return nullptr; }
};

class TestOutro : public LocationGameOutroUI {
public:
    int outroDataSet = 0;
    void SetOutroData(std::shared_ptr<backend::Payload> payload) override {
        ++outroDataSet;
        LocationGameOutroUI::SetOutroData(std::move(payload));
    }
};

// A manager that sets its panels up as a chapter manager does.
class TestManager : public LocationGameManager {
public:
    Trace* trace = nullptr;
    int outros = 0;

protected:
    void UISetup() override {
        LocationGameManager::UISetup();
        for (const auto& panel : {uiIntro, uiWin, uiLose, uiOutro})
            if (auto* p = dynamic_cast<LocationGameUI*>(panel.Get())) p->Setup();
    }
    void IntroDisplayUI() override {
        trace->push_back("intro");
        LocationGameManager::IntroDisplayUI();
    }
    void IntroDisplayCountdown() override {
        trace->push_back("countdown");
        LocationGameManager::IntroDisplayCountdown();
    }
    void Outro() override {
        ++outros;
        trace->push_back("outro");
        LocationGameManager::Outro();
    }
    void OutroDisplay() override {
        trace->push_back("outro panel");
        LocationGameManager::OutroDisplay();
    }
};

// The owner: wires the manager's events as the chapter states do and answers the transaction.
class TestOwner {
public:
    enum class Answer { Now, Later, Fail, FailLater, Never };

    Answer answer = Answer::Now;
    int sends = 0;
    int exits = 0;
    int impulses = 0;
    std::vector<bool> outros;
    LocationGameManager::TransactionSent pendingSent;
    LocationGameManager::TransactionFailed pendingFailed;
    Trace* trace = nullptr;

    void Listen(LocationGameManager& manager) {
        manager.OnReadyToSendCollectibleTransaction +=
            [this](LocationGameManager::TransactionSent onSent,
                   LocationGameManager::TransactionFailed onFailed) {
                ++sends;
                trace->push_back("send");
                switch (answer) {
                    case Answer::Now:
                        if (onSent) onSent(Record());
                        break;
                    case Answer::Fail:
                        if (onFailed) onFailed();
                        break;
                    case Answer::Later:
                    case Answer::FailLater:
                    case Answer::Never:
                        pendingSent = onSent;
                        pendingFailed = onFailed;
                        break;
                }
            };
        manager.OnOutro += [this](bool won) {
            outros.push_back(won);
            trace->push_back(won ? "outro won" : "outro lost");
        };
        manager.OnExit += [this] {
            ++exits;
            trace->push_back("exit");
        };
        manager.OnShowImpulse += [this](std::shared_ptr<session::DataCollectible>) {
            ++impulses;
            trace->push_back("impulse");
        };
    }

    // The late answer, as the test's mode says.
    void AnswerNow() {
        if (answer == Answer::FailLater) {
            if (pendingFailed) pendingFailed();
        } else if (pendingSent) {
            pendingSent(Record());
        }
    }

    static std::shared_ptr<backend::PayloadTransactionCollectible> Record() {
        return std::make_shared<backend::PayloadTransactionCollectible>();
    }
};

struct TestLocationGame {
    Trace trace;
    TestOwner owner;
    engine::Ref<TestManager> manager;
    TestGameplay* gameplay = nullptr;
    TestHud* hud = nullptr;
    LocationGameIntroUI* intro = nullptr;
    LocationCountdownUI* countdown = nullptr;
    TestOutro* outro = nullptr;
    LocationGameUI* win = nullptr;
    LocationGameUI* lose = nullptr;

    struct Options {
        bool hud = false;
        bool panels = true;
        bool listen = true;
        bool legacyOutro = false;
    };

    // The collectible object with its parts, set up and wired; call with the engine current and
    // the app installed.
    void Build(LocationApp& app, Options options) {
        owner.trace = &trace;
        engine::SceneObject* object = engine::SceneObject::Create("CollectibleObject");
        manager = object->AddComponent<TestManager>();
        manager->trace = &trace;
        gameplay = object->AddComponent<TestGameplay>();
        gameplay->trace = &trace;
        manager->gameplay = gameplay;
        if (options.hud) {
            hud = app.MakePanel<TestHud>("HUD");
            gameplay->gameplayUI = hud;
        }
        if (options.panels) {
            intro = app.MakePanel<LocationGameIntroUI>("Intro");
            countdown = app.MakePanel<LocationCountdownUI>("Countdown");
            outro = app.MakePanel<TestOutro>("Outro");
            win = app.MakePanel<LocationGameUI>("Win");
            lose = app.MakePanel<LocationGameUI>("Lose");
            manager->uiIntro = intro;
            manager->uiCountdown = countdown;
            manager->uiOutro = outro;
            manager->uiWin = win;
            manager->uiLose = lose;
        }
        manager->collectibleDataAsset = std::make_shared<session::DataCollectible>();
        manager->SetUseLegacyOutroFlow(options.legacyOutro);
        manager->Setup();
        if (options.listen) owner.Listen(*manager);
    }
};

}  // namespace location::test
