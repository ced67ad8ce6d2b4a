/*
 * Builds the account side's table of parsers, one entry per record type. Each entry instantiates
 * the reader, the writer and the checks for its type, which is why this table is compiled apart
 * from the one for games.
 */
#include "backend/payloads/PayloadParserEntry.h"

#include <array>

namespace backend::detail {

std::span<const PayloadParser> AccountPayloadParsers() {
    // The array's size follows from the entries, so adding a record takes one line. Nothing ties
    // the name to the type: a wrong name compiles and just makes the lookup return another parser.
    // Bare lists need their own entry, with "[]" in the name, because a JSON array does not read
    // as the record of its elements.
    static constexpr std::array kParsers{
        // Account, avatar, market, leaderboards, translations.
        Entry<PayloadLogin>("PayloadLogin"),
        Entry<PayloadUser>("PayloadUser"),
        Entry<std::vector<PayloadUser>>("PayloadUser[]"),
        Entry<PayloadAchievements>("PayloadAchievements"),
        Entry<PayloadAvatar>("PayloadAvatar"),
        Entry<PayloadAvatarItem>("PayloadAvatarItem"),
        Entry<PayloadAvatarData>("PayloadAvatarData"),
        Entry<PayloadAvatarDataItem>("PayloadAvatarDataItem"),
        Entry<PayloadAvatarPartsPut>("PayloadAvatarPartsPut"),
        Entry<PayloadAvatarStickersData>("PayloadAvatarStickersData"),
        Entry<StickerPack>("StickerPack"),
        Entry<Sticker>("Sticker"),
        Entry<PayloadAvatarStickersZip>("PayloadAvatarStickersZip"),
        Entry<PayloadCouponCode>("PayloadCouponCode"),
        Entry<PayloadCodeRedemption>("PayloadCodeRedemption"),
        Entry<PayloadMarket>("PayloadMarket"),
        Entry<PayloadMarketItem>("PayloadMarketItem"),
        Entry<PayloadMarketSpecialItem>("PayloadMarketSpecialItem"),
        Entry<PayloadImpulsePurchaseData>("PayloadImpulsePurchaseData"),
        Entry<PayloadImpulsePurchaseItem>("PayloadImpulsePurchaseItem"),
        Entry<PayloadImpulsePurchase>("PayloadImpulsePurchase"),
        Entry<std::vector<PayloadImpulsePurchase>>("PayloadImpulsePurchase[]"),
        Entry<PayloadImpulsePurchaseSpendables>("PayloadImpulsePurchaseSpendables"),
        Entry<PayloadLeaderboard>("PayloadLeaderboard"),
        Entry<PayloadLeaderboardCollectible>("PayloadLeaderboardCollectible"),
        Entry<PayloadLeaderboardUser>("PayloadLeaderboardUser"),
        Entry<PayloadLocalizationDictionary>("PayloadLocalizationDictionary"),
        Entry<PayloadLocalizationSubDictionary>("PayloadLocalizationSubDictionary"),
    };
    // The span points into static storage and so stays valid after the return.
    return kParsers;
}

}  // namespace backend::detail
