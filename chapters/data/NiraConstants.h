#pragma once
#include <string>
#include <utility>
#include <vector>

namespace chapters {

// The fixed vocabulary of the chapter game: which backend spendable id stands for which ability,
// the ability type names, and the template keys of the chapter factories.
class NiraConstants {
public:
    class SpendableAbilities {
    public:
        // Spendable id -> ability type name, in table order. The health potion has a type name but
        // no entry: neither lookup finds it.
        static const std::vector<std::pair<std::string, std::string>>& ReferenceTable();

        // The type of an id in the table; otherwise the empty string, with a warning. Exact,
        // case-sensitive text.
        static std::string GetSpendableTypeFromSpendableId(const std::string& spendableId);
        // The id of the entry with that type name; otherwise the empty string, with a warning.
        static std::string GetSpendableIdFromSpendableType(const std::string& spendableType);

        struct Offensive {
            static constexpr const char* Fireball = "Fireball";
            static constexpr const char* BowArrow = "BowArrow";
            static constexpr const char* Chakra = "Chakra";
            static constexpr const char* LightningBolt = "LightningBolt";
            static constexpr const char* Iceball = "Iceball";
        };
        struct Defensive {
            static constexpr const char* Shield = "Shield";
        };
        struct Tool {
            static constexpr const char* Lens = "Lens";
        };
        struct Potions {
            static constexpr const char* Health = "PotionHealth";
        };
    };

    // The keys under which the chapter factories find their templates.
    class FactoryTypes {
    public:
        struct Spendables {
            static constexpr const char* Fireball = "Fireball";
            static constexpr const char* Shield = "Shield";
            static constexpr const char* Lens = "Lens";
            static constexpr const char* BowArrow = "BowArrow";
            static constexpr const char* Chakra = "Chakra";
            static constexpr const char* LightningBolt = "LightningBolt";
            static constexpr const char* Iceball = "Iceball";
        };
        struct Characters {
            static constexpr const char* Nira = "Nira";
            static constexpr const char* Player = "Player";
            static constexpr const char* Demon = "Demon";
            static constexpr const char* MonkeySoldier = "MonkeySoldier";
        };
        struct Particles {
            static constexpr const char* DemonDeath = "DemonDeathFX";
            static constexpr const char* DemonSelfDestruct = "DemonSelfDestructFX";
            static constexpr const char* DemonSpawn = "DemonSpawnFX";
            static constexpr const char* FireballDeath = "FireballDeathFX";
        };
        struct UI {
            static constexpr const char* PopupMessage = "PopupMessage";
            static constexpr const char* BubbleMessage = "BubbleMessage";
        };
    };
};

}  // namespace chapters
