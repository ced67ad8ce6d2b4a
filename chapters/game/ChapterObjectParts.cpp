/*
 * Makes the small parts that chapter builders share: child objects, panels, the HUD's spendable
 * bar, the demons' template data and the shared templates. The bar and its icons meet through a
 * key: ChapterIconTemplate derives it from the spendable type both where the bar's factory is
 * filled and where the icon is registered. So RegisterChapterSharedTemplates has to run before the
 * bar's icons are made. Its checks for keys already present let each chapter call it in turn.
 */
#include "chapters/game/ChapterObjectParts.h"

#include "chapters/core/ActionGraph.h"
#include "chapters/core/ChapterTemplates.h"
#include "chapters/core/NiraSpendableAbilityIconFactory.h"
#include "chapters/core/SpendableAbilityIcons.h"
#include "chapters/core/abilities/AbilityTemplates.h"
#include "chapters/data/NiraConstants.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "location/core/LocationGameplayUI.h"
#include "location/core/UISpendableIcon.h"
#include "location/core/UISpendableSelector.h"
#include "location/ui/PopupMessage.h"

namespace chapters {

engine::SceneObject* ChapterChild(engine::Transform* parent, const std::string& name, engine::Vector3 at) {
    engine::SceneObject* o = engine::SceneObject::Create(name);
    // Passing false keeps the child's local pose instead of its world one, so `at` is measured
    // from the parent.
    o->GetTransform()->SetParent(parent, false);
    o->GetTransform()->SetLocalPosition(at);
    return o;
}

engine::SceneObject* ChapterPanel(engine::Transform* canvas, const std::string& name) {
    engine::SceneObject* o = core::PanelLayout::FullScreen(canvas, name);
    o->AddComponent<engine::CanvasGroup>();
    return o;
}

// For a type "X" the key is "ChapterBarIcon_X".
std::string ChapterIconTemplate(const std::string& spendableType) { return "ChapterBarIcon_" + spendableType; }

location::UISpendableSelector* MakeChapterBar(location::LocationGameplayUI& ui, engine::Transform* parent,
                                             std::initializer_list<const char*> spendableTypes) {
    location::UISpendableSelector* bar = location::UISpendableSelector::Create(parent);
    ui._uiSpendableSelector = bar;
    // The list belongs to the bar, so the bar has to exist before the container is set.
    ui.SpendablesContainer = bar->_contentTransform.Get();
    auto* icons = ui.GetSceneObject()->AddComponent<NiraSpendableAbilityIconFactory>();
    // Each pair maps a type to the key of its icon; a type left out of the list gets no icon from
    // this factory.
    for (const char* type : spendableTypes) icons->Templates.push_back({type, ChapterIconTemplate(type)});
    ui.spendableAbilityIconFactory = icons;
    return bar;
}

DemonTemplateData StandInDemonTemplateData() {
    DemonTemplateData data;
    data.demonAnimator = StandInGraph({"Fly", "Walk", "Crawl", "ClimbTree"}, {"Attack", "Leap"});
    data.soldierAnimator = StandInGraph({"Walk", "Run"}, {"LiftRock", "ThrowRockLeft", "ThrowRockRight", "Die"});
    // Every weapon of the player's and the heroine's kills a chapter demon at one hit. The chapters
    // share the demon templates, so they share this list too.
    using Weapon = location::CharacterBehavior::WeaponTypes;
    data.killedBy = {Weapon::LightningBoltSpendableAbility, Weapon::BowSpendableAbility, Weapon::ChakraSpendableAbility,
                     Weapon::Fireball, Weapon::Iceball, Weapon::ShieldSpendableAbility, Weapon::ShieldProjectile};
    return data;
}

void RegisterChapterSharedTemplates() {
    using Keys = NiraConstants::FactoryTypes;
    engine::Templates& templates = engine::Engine::Current().GetTemplates();
    // One key stands for the group: where the heroine is already registered,
    // RegisterChapterTemplates is not run at all. The check on the fireball does the same for the
    // abilities.
    if (!templates.Has(Keys::Characters::Nira))
        RegisterChapterTemplates(
            {StandInGraph({"Walk", "Run", "ShieldIdleBool", "Angry", "Confused", "Determined", "Disgust", "Fear", "Happy",
                           "Sad", "Surprised"},
                          {"Attack", "TakeDamage", "Fall", "Jump", "Defend", "ShieldRun", "ShieldIdle", "AimBow",
                           "BowIdle", "ShootBow"})});
    if (!templates.Has(Keys::Spendables::Fireball)) RegisterAbilityTemplates();
    if (!templates.Has(Keys::UI::PopupMessage))
        templates.Register(Keys::UI::PopupMessage, [](engine::SceneObject& root) {
            auto* popup = root.AddComponent<location::PopupMessage>();
            popup->text = ChapterChild(root.GetTransform(), "Text")->AddComponent<engine::Text>();
        });
    // The icon class appears only as a template parameter, so it cannot be deduced and the calls
    // below name it through operator().
    const auto icon = [&templates]<class Icon>(const char* type) {
        const std::string key = ChapterIconTemplate(type);
        // Checked per key, so an icon registered earlier is kept while the missing ones are added.
        if (!templates.Has(key))
            templates.Register(key, [](engine::SceneObject& root) { location::UISpendableIcon::Build<Icon>(root); });
    };
    using Types = Keys::Spendables;
    icon.template operator()<SpendableAbilityIconFireball>(Types::Fireball);
    icon.template operator()<SpendableAbilityIconShield>(Types::Shield);
    icon.template operator()<SpendableAbilityIconLens>(Types::Lens);
    icon.template operator()<SpendableAbilityIconBowArrow>(Types::BowArrow);
    icon.template operator()<SpendableAbilityIconChakra>(Types::Chakra);
    icon.template operator()<SpendableAbilityIconLightningBolt>(Types::LightningBolt);
    icon.template operator()<SpendableAbilityIconIceball>(Types::Iceball);
}

}  // namespace chapters
