/*
 * Supplies the titles and texts of the inventory and menu hints. One table pairs each type with
 * its name and English copy, and both the name lookup and the English map are made from it. Title
 * and Text pass the element's current type to Localize, which hands the name and the map to the
 * shared localization helper.
 */
#include "tutorials/InventoryTutorialElement.h"

namespace tutorials {

namespace {

using Type = InventoryTutorialElement::TutorialType;

// Columns are type, name, title, text. The name is repeated as a string because localization keys
// start with it, so renaming an enumerator means changing both.
constexpr detail::TutorialRow<Type> kRows[] = {
    {Type::TUTORIAL_INVENTORY_PROFILE, "TUTORIAL_INVENTORY_PROFILE", "profile",
     "tap to see and edit your Zarvo profile"},
    {Type::TUTORIAL_INVENTORY_NAVIGATION, "TUTORIAL_INVENTORY_NAVIGATION", "navigation",
     "tap here to expand/collapse the menu"},
    {Type::TUTORIAL_INVENTORY_PLUMORA_MARKET, "TUTORIAL_INVENTORY_PLUMORA_MARKET", "plumora market",
     "great job advanced birder! you've unlocked the market"},
    {Type::TUTORIAL_INVENTORY_ZARVO_SHOP, "TUTORIAL_INVENTORY_ZARVO_SHOP", "my zarvo shop",
     "you've unlocked the coin shop! tap to buy z-coins and subscriptions"},
    {Type::TUTORIAL_INVENTORY_PLUMORA_JOURNAL, "TUTORIAL_INVENTORY_PLUMORA_JOURNAL", "plumora journal",
     "wow nice work! you've just unlocked the bird journal. check it out now!"},
    {Type::TUTORIAL_INVENTORY_GORILLAS_JOURNAL, "TUTORIAL_INVENTORY_GORILLAS_JOURNAL", "gorillas journal",
     "wow, nice work! You just unlocked your gorillas journal. check it out now!"},
    {Type::TUTORIAL_INVENTORY_GORILLAS_MARKET, "TUTORIAL_INVENTORY_GORILLAS_MARKET", "gorillas market",
     "great job advanced gorillas scientist! you’ve unlocked the market"},
    {Type::TUTORIAL_INVENTORY_NIRA_MARKET, "TUTORIAL_INVENTORY_NIRA_MARKET", "tumbra market",
     "tap to buy spendables"},
};

}  // namespace

// The map is built on the first call and kept for later ones; C++ makes that first initialization
// thread-safe.
const InventoryTutorialElement::TextMap& InventoryTutorialElement::Mapping() {
    static const TextMap mapping = detail::BuildTextMap(kRows);
    return mapping;
}

std::string_view InventoryTutorialElement::TypeName(TutorialType type) { return detail::RowName(kRows, type); }

// The flag chooses the half of the copy: true for the title, false for the text.
std::string InventoryTutorialElement::Localize(TutorialType type, bool provideTitle) {
    return detail::LocalizeRow(TypeName(type), Mapping(), type, provideTitle);
}

std::string InventoryTutorialElement::Title() const { return Localize(_tutorial, true); }

std::string InventoryTutorialElement::Text() const { return Localize(_tutorial, false); }

}  // namespace tutorials
