#pragma once
#include <string>
#include <vector>

#include "chapters/core/CharacterAttachmentsManager.h"
#include "chapters/core/NiraOutfitColorChanger.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "location/core/IWardrobe.h"
#include "location/ui/ISetup.h"

namespace chapters {

// The heroine's outfit by chapter level: a level wears every attachment piece up to its own (a
// later piece replaces an earlier one at the same point) and its one colour set. Levels beyond
// the lists use their last entries.
class NiraWardrobe : public engine::Component, public location::IWardrobe, public location::ISetup {
public:
    struct BaseOutfitPiece {
        std::string Name;
        virtual ~BaseOutfitPiece() = default;
        virtual void ApplyPiece() = 0;
    };

    struct OutfitAttachment : BaseOutfitPiece {
        std::string AttachmentPoint;
        std::string Template;  // template key of the prop; empty attaches nothing
        engine::Ref<CharacterAttachmentsManager> attachmentManager;
        void ApplyPiece() override;
    };

    struct OutfitColors : BaseOutfitPiece {
        engine::Color Color0, Color1, Color2, Color3;
        engine::Vector4 ColorMapper;
        engine::Ref<NiraOutfitColorChanger> outfitColorChanger;
        void ApplyPiece() override;
    };

    engine::Ref<CharacterAttachmentsManager> _attachmentsManager;
    engine::Ref<NiraOutfitColorChanger> _outfitColorChanger;
    std::vector<OutfitAttachment> AttachmentsPerLevel;
    std::vector<OutfitColors> OutfitColorsPerLevel;

    void SetChapterLevelWardrobe(int level) override;
    void Setup() override;
    void Cleanup() override;
};

}  // namespace chapters
