/*
 * Dresses the heroine for a level by letting each chosen piece apply itself. Setup must come
 * first: it hands the pieces the manager or colour changer they work through, and a piece without
 * one does nothing.
 */
#include "chapters/core/NiraWardrobe.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"

namespace chapters {

void NiraWardrobe::OutfitAttachment::ApplyPiece() {
    if (Template.empty() || !attachmentManager) return;
    engine::SceneObject* prop = engine::InstantiateTemplate(Template);
    if (!prop) return;
    // A prop with nowhere to go is not left lying in the scene.
    if (!attachmentManager->AttachObject(prop->GetTransform(), AttachmentPoint)) engine::Destroy(prop);
}

void NiraWardrobe::OutfitColors::ApplyPiece() {
    if (outfitColorChanger) outfitColorChanger->ApplyColors(Color0, Color1, Color2, Color3, ColorMapper);
}

void NiraWardrobe::Setup() {
    if (_attachmentsManager) _attachmentsManager->Setup();
    // Pieces added to the list after this loop have no manager until Setup runs again.
    for (OutfitAttachment& piece : AttachmentsPerLevel) piece.attachmentManager = _attachmentsManager.Get();
    if (_outfitColorChanger) {
        _outfitColorChanger->Setup();
        for (OutfitColors& piece : OutfitColorsPerLevel) piece.outfitColorChanger = _outfitColorChanger.Get();
    }
}

void NiraWardrobe::Cleanup() {
    if (_attachmentsManager) _attachmentsManager->Cleanup();
    if (_outfitColorChanger) _outfitColorChanger->Cleanup();
}

void NiraWardrobe::SetChapterLevelWardrobe(int level) {
    // With three pieces, level 1 applies pieces 0 and 1, and level 7 applies all three. An empty
    // list gives -1, so the loop does not run.
    const int last = static_cast<int>(AttachmentsPerLevel.size()) - 1;
    const int n = std::min(last, level);
    for (int i = 0; i <= n; ++i) AttachmentsPerLevel[static_cast<size_t>(i)].ApplyPiece();
    if (!_outfitColorChanger || OutfitColorsPerLevel.empty()) return;
    // Unlike the attachments, a negative level is raised to 0 and still gets the first colour set.
    const int colors = std::min(static_cast<int>(OutfitColorsPerLevel.size()) - 1, std::max(level, 0));
    OutfitColorsPerLevel[static_cast<size_t>(colors)].ApplyPiece();
}

}  // namespace chapters
