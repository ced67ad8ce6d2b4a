/*
 * Supplies the challenge banner texts from a table and fills in the badge name where a text asks
 * for it. Localization comes first and substitution second, so a translation may put the {0} mark
 * wherever its grammar needs it.
 */
#include "tutorials/ChallengeBannerTutorialElement.h"

#include "tutorials/ChallengeBadgeName.h"

namespace tutorials {

namespace {

using Type = ChallengeBannerTutorialElement::TutorialType;

// The {0} mark is replaced in Text alone; Title returns its string as localized, so a mark in a
// title would stay visible.
constexpr detail::TutorialRow<Type> kRows[] = {
    {Type::TUTORIAL_CHALLENGE_BANNER_PLUMORA, "TUTORIAL_CHALLENGE_BANNER_PLUMORA", "congratulations birder!",
     "you just unlocked {0}, head over to the leaderboard now!"},
    {Type::TUTORIAL_CHALLENGE_BANNER_GORILLAS, "TUTORIAL_CHALLENGE_BANNER_GORILLAS", "congratulations gorillas expert!",
     "you just unlocked {0}, head over to the leaderboard now!"},
    {Type::TUTORIAL_CHALLENGE_BANNER_NIRA, "TUTORIAL_CHALLENGE_BANNER_NIRA", "challenges",
     "tap to play daily challenges"},
};

}  // namespace

const ChallengeBannerTutorialElement::TextMap& ChallengeBannerTutorialElement::Mapping() {
    static const TextMap mapping = detail::BuildTextMap(kRows);
    return mapping;
}

std::string_view ChallengeBannerTutorialElement::TypeName(TutorialType type) { return detail::RowName(kRows, type); }

std::string ChallengeBannerTutorialElement::Localize(TutorialType type, bool provideTitle) {
    return detail::LocalizeRow(TypeName(type), Mapping(), type, provideTitle);
}

std::string ChallengeBannerTutorialElement::Title() const { return Localize(_tutorial, true); }

// The unlock texts name the badge of the running game's current challenge.
std::string ChallengeBannerTutorialElement::Text() const {
    std::string text = Localize(_tutorial, false);
    // Texts without the mark, such as the daily challenges one, skip the badge lookup and the
    // warnings it can log.
    if (text.find("{0}") == std::string::npos) return text;
    // With a badge named "Owl", "you just unlocked {0}, head over" becomes "you just unlocked Owl,
    // head over".
    return detail::ReplaceAll(text, "{0}", detail::CurrentChallengeBadgeName());
}

}  // namespace tutorials
