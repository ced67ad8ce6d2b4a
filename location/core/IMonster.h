#pragma once

namespace location {

// A monster of a location game (the chapter game's demons). Its movement, animation and
// definition operations arrive with the demons; hits are credited to it through
// `SpendableAbility::GetMonster`.
class IMonster {
public:
    virtual ~IMonster() = default;
};

// A part of a monster that weapons meet (a demon's hit part): it names the monster it belongs to.
class IMonsterPart {
public:
    virtual ~IMonsterPart() = default;
    // The owning monster; none once it is gone.
    virtual IMonster* GetOwnerMonster() const = 0;
};

}  // namespace location
