/*
 * Keeps the running numbers of one location game and builds the accomplishment record beside them.
 * The number setters store first and then call Update, which runs the OnUpdate handler on the same
 * call stack, so a handler reads the new value through the getters. Writes to the accomplishment
 * record are silent: whoever needs them announced calls Update afterwards.
 */
#include "chapters/data/LocationGameData.h"

#include "backend/web/BackendServices.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "engine/compat/NumberFormat.h"
#include "engine/compat/Parse.h"
#include "engine/core/Log.h"

namespace location {

namespace {

// Gives the empty string when the app controller or its data manager is absent, so a record can be
// made without a running app.
std::string SelectedGameId() {
    core::IAppController* app = backend::BackendServices::GetAppController();
    core::IAppDataManager* data = app ? app->GetAppDataManager() : nullptr;
    return data ? data->GetGameIdSelected() : std::string();
}

// The shortest text that reads back to the same float ("3", "7.5").
std::string FloatText(float value) { return engine::compat::ToString(value); }

}  // namespace

LocationGameData::LocationGameData(session::IGameDataManager* gameDataManager) : _gameDataManager(gameDataManager) {
    // Qualified: a subclass's Setup would run on a part not yet built.
    LocationGameData::Setup();
}

// Replaces the whole record, dropping earlier accomplishments and duration, but leaves total score
// and both health numbers as they were.
void LocationGameData::Setup() {
    accomplishmentPayload = backend::PayloadAccomplishment{};
    accomplishmentPayload.GameId = SelectedGameId();
    accomplishmentPayload.Accomplishments.emplace();
    SetScore(0);
    Update();
}

void LocationGameData::Update() {
    if (OnUpdate) OnUpdate(this);
}

void LocationGameData::SetScore(int value) {
    score = value;
    Update();
}

void LocationGameData::SetTotalScore(int value) {
    totalScore = value;
    Update();
}

// Goes through SetScore, so one change gives one announcement. A score of 10 with -15 added
// becomes -5.
void LocationGameData::AddScore(int value) { SetScore(score + value); }

void LocationGameData::SetHealth(int value) {
    health = value;
    Update();
}

void LocationGameData::SetTotalHealth(int value) {
    totalHealth = value;
    Update();
}

void LocationGameData::AddHealth(int value) { SetHealth(health + value); }

void LocationGameData::SetAccomplishmentDuration(float seconds) { accomplishmentPayload.Duration = seconds; }

void LocationGameData::SetAccomplishmentValue(const std::string& id, const std::string& context, float value) {
    // The payload is handed out by mutable reference, so the optional map may have been emptied
    // since Setup.
    if (!accomplishmentPayload.Accomplishments) accomplishmentPayload.Accomplishments.emplace();
    (*accomplishmentPayload.Accomplishments)[id][context] = FloatText(value);
}

void LocationGameData::IncrementAccomplishmentValue(const std::string& id, const std::string& context,
                                                    float difference) {
    if (!accomplishmentPayload.Accomplishments) accomplishmentPayload.Accomplishments.emplace();
    auto& contexts = (*accomplishmentPayload.Accomplishments)[id];
    // Points at the stored text itself, so the sum is written back in place: "2.5" plus 0.5
    // becomes "3".
    std::string* text = contexts.Find(context);
    if (!text) {
        contexts.Set(context, FloatText(difference));
        return;
    }
    float current = 0;
    if (!engine::compat::TryParseFloat(*text, current)) {
        engine::Debug::LogWarning("Accomplishment value \"" + *text + "\" of " + id + "/" + context +
                                  " is not a number; counting it as 0.");
        current = 0;
    }
    *text = FloatText(current + difference);
}

}  // namespace location
