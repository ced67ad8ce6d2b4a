// Each analytics event's type-6 message writer, compiled once here for every file that sends the
// event (they see only the declarations in host/platform/IPlatformService.h).
#include "host/analytics/CancelledMarketPlaceTransactionPayload.h"
#include "host/analytics/ChallengesPanelPayload.h"
#include "host/analytics/CodeRedemptionPayload.h"
#include "host/analytics/CollidedInRunnerPayload.h"
#include "host/analytics/CompletedMapTutorialsPayload.h"
#include "host/analytics/CreatedVideoPayload.h"
#include "host/analytics/DownloadedOfflineGamePayload.h"
#include "host/analytics/EarnedCombosPayload.h"
#include "host/analytics/EnteredMarketPlacePayload.h"
#include "host/analytics/FinalizedKeyImpulsePurchasePayload.h"
#include "host/analytics/InitializedImpulsePurchasePayload.h"
#include "host/analytics/InitializedMarketPlaceTransactionPayload.h"
#include "host/analytics/InitializedWheelOfFortunePayload.h"
#include "host/analytics/ReceivedFreeTokensPayload.h"
#include "host/analytics/ReportedLocationPayload.h"
#include "host/analytics/SelectedAvatarButtonPayload.h"
#include "host/analytics/SelectedMarketPlaceActionPayload.h"
#include "host/analytics/SelectedSpendablePayload.h"
#include "host/analytics/SpawnedGamePayload.h"
#include "host/analytics/SpentTimeInAvatarPayload.h"
#include "host/analytics/SpentTimeInAvatarTutorialPayload.h"
#include "host/analytics/SpentTimeInDashvalePayload.h"
#include "host/analytics/SpentTimeInGamePayload.h"
#include "host/analytics/SpentTimeInTumbraPayload.h"
#include "host/analytics/StartedGamePayload.h"
#include "host/analytics/SwipedInfoCardPayload.h"
#include "host/analytics/TappedButtonInCustomBackgroundPayload.h"
#include "host/analytics/TappedButtonInGameSelectorPayload.h"
#include "host/analytics/TappedButtonInJournal.h"
#include "host/analytics/TappedButtonInJournalVideoPayload.h"
#include "host/analytics/TappedButtonInLoadingPayload.h"
#include "host/analytics/TappedButtonInMyStats.h"
#include "host/analytics/TappedButtonInReactionPayload.h"
#include "host/analytics/TappedButtonInRunnerPayload.h"
#include "host/analytics/TappedButtonInStaticTutorialPayload.h"
#include "host/analytics/TappedButtonInTumbraPayload.h"
#include "host/analytics/TappedChallengeBannerPayload.h"
#include "host/analytics/TappedCollectibleJournalPayload.h"
#include "host/analytics/TappedExitButtonPayload.h"
#include "host/analytics/TappedInfoCardsPayload.h"
#include "host/analytics/TappedLeaderboardButtonPayload.h"
#include "host/analytics/TappedToggleInGameSelectorPayload.h"
#include "host/analytics/UnlockedLevelPayload.h"
#include "host/analytics/ViewedEnvironmentPayload.h"
#include "host/analytics/ViewedGameSelectorPayload.h"
#include "host/analytics/ViewedImpulsePurchasePayload.h"
#include "host/analytics/ViewedWheelOfFortunePayload.h"
#include "host/platform/PlatformServiceMessages.h"

namespace host {

// Each line of this list is an explicit instantiation definition: it makes the compiler emit
// SendPayloadAnalytic for that one type in this object file. It needs the payload as a complete
// type and the body of the member template, so the headers above must supply both.
template void IPlatformService::SendPayloadAnalytic<CancelledMarketPlaceTransactionPayload>(const CancelledMarketPlaceTransactionPayload&);
// A caller that sees just the declaration still compiles for a type that is instantiated nowhere,
// and then fails at link time with an unresolved symbol. A new event therefore needs its header
// above and its own line here.
template void IPlatformService::SendPayloadAnalytic<ChallengesPanelPayload>(const ChallengesPanelPayload&);
// The type stands twice, as template argument and as parameter, and the two must agree. If the
// line does not match the declared signature, the compiler finds no template to instantiate.
template void IPlatformService::SendPayloadAnalytic<CodeRedemptionPayload>(const CodeRedemptionPayload&);
// SendEngineAnalytics passes its event on with the static type it was given, so sending a
// CollidedInRunnerPayload needs exactly this function. Passed as an EventPayload reference it
// would satisfy the static_assert there but need an EventPayload version, which this list does not
// have.
template void IPlatformService::SendPayloadAnalytic<CollidedInRunnerPayload>(const CollidedInRunnerPayload&);
template void IPlatformService::SendPayloadAnalytic<CompletedMapTutorialsPayload>(const CompletedMapTutorialsPayload&);
// The lines follow the alphabetical order of the includes, so the two lists can be compared side
// by side. The order means nothing to the compiler.
template void IPlatformService::SendPayloadAnalytic<CreatedVideoPayload>(const CreatedVideoPayload&);
template void IPlatformService::SendPayloadAnalytic<DownloadedOfflineGamePayload>(const DownloadedOfflineGamePayload&);
// The function is emitted whether or not anything sends the event, so a line here does not show
// that an event is in use.
template void IPlatformService::SendPayloadAnalytic<EarnedCombosPayload>(const EarnedCombosPayload&);
template void IPlatformService::SendPayloadAnalytic<EnteredMarketPlacePayload>(const EnteredMarketPlacePayload&);
// The impulse purchase events are three unrelated types, finalized, initialized and viewed, and
// each needs its own line; the viewed one is near the end of the list.
template void IPlatformService::SendPayloadAnalytic<FinalizedKeyImpulsePurchasePayload>(const FinalizedKeyImpulsePurchasePayload&);
template void IPlatformService::SendPayloadAnalytic<InitializedImpulsePurchasePayload>(const InitializedImpulsePurchasePayload&);
template void IPlatformService::SendPayloadAnalytic<InitializedMarketPlaceTransactionPayload>(const InitializedMarketPlaceTransactionPayload&);
template void IPlatformService::SendPayloadAnalytic<InitializedWheelOfFortunePayload>(const InitializedWheelOfFortunePayload&);
template void IPlatformService::SendPayloadAnalytic<ReceivedFreeTokensPayload>(const ReceivedFreeTokensPayload&);
template void IPlatformService::SendPayloadAnalytic<ReportedLocationPayload>(const ReportedLocationPayload&);
template void IPlatformService::SendPayloadAnalytic<SelectedAvatarButtonPayload>(const SelectedAvatarButtonPayload&);
template void IPlatformService::SendPayloadAnalytic<SelectedMarketPlaceActionPayload>(const SelectedMarketPlaceActionPayload&);
template void IPlatformService::SendPayloadAnalytic<SelectedSpendablePayload>(const SelectedSpendablePayload&);
template void IPlatformService::SendPayloadAnalytic<SpawnedGamePayload>(const SpawnedGamePayload&);
// Template arguments are matched exactly, so this line does not cover the tutorial variant below,
// however alike the names are.
template void IPlatformService::SendPayloadAnalytic<SpentTimeInAvatarPayload>(const SpentTimeInAvatarPayload&);
template void IPlatformService::SendPayloadAnalytic<SpentTimeInAvatarTutorialPayload>(const SpentTimeInAvatarTutorialPayload&);
template void IPlatformService::SendPayloadAnalytic<SpentTimeInDashvalePayload>(const SpentTimeInDashvalePayload&);
template void IPlatformService::SendPayloadAnalytic<SpentTimeInGamePayload>(const SpentTimeInGamePayload&);
template void IPlatformService::SendPayloadAnalytic<SpentTimeInTumbraPayload>(const SpentTimeInTumbraPayload&);
// Not to be confused with SpawnedGamePayload above: the two are separate types, and mixing them up
// in a sender would still compile and link.
template void IPlatformService::SendPayloadAnalytic<StartedGamePayload>(const StartedGamePayload&);
// Singular here, while the tapped counterpart further down is plural, InfoCards.
template void IPlatformService::SendPayloadAnalytic<SwipedInfoCardPayload>(const SwipedInfoCardPayload&);
// Ten TappedButtonIn types follow, one for each place. They share no instantiation, so a further
// place needs a further line.
template void IPlatformService::SendPayloadAnalytic<TappedButtonInCustomBackgroundPayload>(const TappedButtonInCustomBackgroundPayload&);
template void IPlatformService::SendPayloadAnalytic<TappedButtonInGameSelectorPayload>(const TappedButtonInGameSelectorPayload&);
// This type and its header have no Payload suffix, unlike most of the list, so a search for the
// suffix misses it.
template void IPlatformService::SendPayloadAnalytic<TappedButtonInJournal>(const TappedButtonInJournal&);
template void IPlatformService::SendPayloadAnalytic<TappedButtonInJournalVideoPayload>(const TappedButtonInJournalVideoPayload&);
template void IPlatformService::SendPayloadAnalytic<TappedButtonInLoadingPayload>(const TappedButtonInLoadingPayload&);
// The other type without the suffix.
template void IPlatformService::SendPayloadAnalytic<TappedButtonInMyStats>(const TappedButtonInMyStats&);
template void IPlatformService::SendPayloadAnalytic<TappedButtonInReactionPayload>(const TappedButtonInReactionPayload&);
template void IPlatformService::SendPayloadAnalytic<TappedButtonInRunnerPayload>(const TappedButtonInRunnerPayload&);
template void IPlatformService::SendPayloadAnalytic<TappedButtonInStaticTutorialPayload>(const TappedButtonInStaticTutorialPayload&);
template void IPlatformService::SendPayloadAnalytic<TappedButtonInTumbraPayload>(const TappedButtonInTumbraPayload&);
template void IPlatformService::SendPayloadAnalytic<TappedChallengeBannerPayload>(const TappedChallengeBannerPayload&);
template void IPlatformService::SendPayloadAnalytic<TappedCollectibleJournalPayload>(const TappedCollectibleJournalPayload&);
template void IPlatformService::SendPayloadAnalytic<TappedExitButtonPayload>(const TappedExitButtonPayload&);
template void IPlatformService::SendPayloadAnalytic<TappedInfoCardsPayload>(const TappedInfoCardsPayload&);
template void IPlatformService::SendPayloadAnalytic<TappedLeaderboardButtonPayload>(const TappedLeaderboardButtonPayload&);
// Toggles in the game selector have a type apart from its buttons, which are covered by
// TappedButtonInGameSelectorPayload.
template void IPlatformService::SendPayloadAnalytic<TappedToggleInGameSelectorPayload>(const TappedToggleInGameSelectorPayload&);
template void IPlatformService::SendPayloadAnalytic<UnlockedLevelPayload>(const UnlockedLevelPayload&);
template void IPlatformService::SendPayloadAnalytic<ViewedEnvironmentPayload>(const ViewedEnvironmentPayload&);
template void IPlatformService::SendPayloadAnalytic<ViewedGameSelectorPayload>(const ViewedGameSelectorPayload&);
template void IPlatformService::SendPayloadAnalytic<ViewedImpulsePurchasePayload>(const ViewedImpulsePurchasePayload&);
// A type may be explicitly instantiated only once in the whole program, so a line from this list
// must not be repeated here or in another source file.
template void IPlatformService::SendPayloadAnalytic<ViewedWheelOfFortunePayload>(const ViewedWheelOfFortunePayload&);

}  // namespace host
