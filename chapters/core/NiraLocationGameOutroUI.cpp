/*
 * Runs the outro's summary as a chain of overridable steps: spendables received, badges,
 * experience, video, and then the base class's own end of the summary. Each step calls the next,
 * so an override that takes time must call the following step when it finishes. The experience
 * step also records whether the chapter levelled up, which is read through LeveledUp() after the
 * chain.
 */
#include "chapters/core/NiraLocationGameOutroUI.h"

#include "backend/payloads/PayloadTransactionCollectible.h"
#include "chapters/data/TumbraDataCollectible.h"
#include "meta/ui/ExperienceUI.h"

namespace chapters {

void NiraLocationGameOutroUI::Setup() {
    SetupExperienceUI();
    location::LocationGameOutroUI::Setup();
}

void NiraLocationGameOutroUI::Cleanup() {
    CleanupExperienceUI();
    location::LocationGameOutroUI::Cleanup();
}

void NiraLocationGameOutroUI::SetupExperienceUI() {
    if (meta::ExperienceUI* experience = uiExperience.Get()) experience->Setup();
}

void NiraLocationGameOutroUI::CleanupExperienceUI() {
    if (meta::ExperienceUI* experience = uiExperience.Get()) experience->Cleanup();
}

std::shared_ptr<backend::PayloadTransactionCollectible> NiraLocationGameOutroUI::OutroTransaction() const {
    return std::dynamic_pointer_cast<backend::PayloadTransactionCollectible>(OutroData());
}

void NiraLocationGameOutroUI::SetCollectible(std::shared_ptr<session::DataCollectible> collectible) {
    // Cast before the parameter is moved to the experience panel below, since the move may leave
    // it empty.
    _collectible = std::dynamic_pointer_cast<TumbraDataCollectible>(collectible);
    if (meta::ExperienceUI* experience = uiExperience.Get()) experience->SetContext(std::move(collectible));
}

void NiraLocationGameOutroUI::ShowDataSummary() {
    std::shared_ptr<backend::PayloadTransactionCollectible> data = OutroTransaction();
    // Both branches meet in ShowBadges; an answer that is missing or of another type just skips
    // the spendables.
    if (data && data->spendablesReceived && !data->spendablesReceived->Empty())
        ShowSpendablesReceived();
    else
        ShowBadges();
}

void NiraLocationGameOutroUI::ShowSpendablesReceived() { ShowBadges(); }

void NiraLocationGameOutroUI::ShowBadges() { ShowBadgesDone(); }

void NiraLocationGameOutroUI::ShowBadgesDone() { ShowExperience(); }

void NiraLocationGameOutroUI::ShowExperience() {
    std::shared_ptr<backend::PayloadTransactionCollectible> data = OutroTransaction();
    const backend::PayloadExperienceInfo* entry = nullptr;
    // The experience is looked up by the chapter's id, so without a chapter collectible there is
    // no entry and the step ends with no level-up.
    if (data && data->experience && _collectible) entry = data->experience->chapters.Find(_collectible->Id);
    if (!entry || entry->gained <= 0) {
        ShowExperienceDone(false);
        return;
    }
    // Worked out before the panel starts, because the callback runs later and carries only this
    // flag, not the entry.
    const bool leveledUp = entry->LevelsUp();
    meta::ExperienceUI* experience = uiExperience.Get();
    // Without an experience panel the step ends at once, with the same flag.
    if (!experience) {
        ShowExperienceDone(leveledUp);
        return;
    }
    experience->ShowXPGained(*entry, engine::Bind(this, [this, leveledUp] { ShowExperienceDone(leveledUp); }));
}

void NiraLocationGameOutroUI::ShowExperienceDone(bool leveledUp) {
    // Set before the chain goes on, so whatever runs after the summary reads the result of this
    // play.
    _leveledUp = leveledUp;
    ShowDataSummaryDone();
}

void NiraLocationGameOutroUI::ShowDataSummaryDone() { PlayOutroVideo(); }

void NiraLocationGameOutroUI::PlayOutroVideo() { PlayOutroVideoDone(); }

// The call names the base class on purpose: an unqualified one would reach the override above and
// start the video step again without end.
void NiraLocationGameOutroUI::PlayOutroVideoDone() { location::LocationGameOutroUI::ShowDataSummaryDone(); }

}  // namespace chapters
