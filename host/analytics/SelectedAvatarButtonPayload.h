/*
 * Reports a button press in the avatar creator as a pair of texts, the screen and the button, with
 * optional details and the player's avatar. The nested constants supply the spellings for that
 * pair. The avatar passes through EventJsonValue, whose converter parses the stored text when the
 * event is written, so it appears as nested JSON and not as a quoted string. The other members are
 * plain strings and a flag.
 */
#pragma once
#include <optional>
#include <string>

#include "engine/json/JsonField.h"
#include "host/analytics/EventJsonValue.h"
#include "host/analytics/EventPayload.h"

namespace host {

// "selectedAvatarButton": a button of the avatar creator. "avatar" is the player's avatar record
// as the backend client writes it (set `avatar.text` to that record's JSON); unset it is null.
// The values Top and BackToMain end with a blank.
struct SelectedAvatarButtonPayload : EventPayload {
    struct Values {
        struct Screen {
            static constexpr const char* Main = "main";
            // The blank inside the quotes is part of the value, so "top" without it does not
            // compare equal.
            static constexpr const char* Top = "top ";
            static constexpr const char* Bottom = "bottom";
            static constexpr const char* Outfit = "outfit";
            static constexpr const char* Eyes = "eyes";
            static constexpr const char* Eyebrows = "eyebrows";
            static constexpr const char* Hair = "hair";
            static constexpr const char* Shoes = "shoes";
            static constexpr const char* Accessories = "accessories";
            static constexpr const char* Preview = "preview";
            // Button has a constant with the same text, "record", and "share" also occurs in both
            // groups. A button value is therefore ambiguous without the screen beside it.
            static constexpr const char* Record = "record";
            static constexpr const char* Share = "share";
        };
        struct Button {
            static constexpr const char* CodeRedemption = "codeRedemption";
            static constexpr const char* Random = "random";
            // Sent as resetPress; the confirm and cancel answers that follow have texts of their
            // own, so the three steps stay distinct.
            static constexpr const char* Reset = "resetPress";
            static constexpr const char* ResetConfirm = "resetConfirm";
            static constexpr const char* ResetCancel = "resetCancel";
            static constexpr const char* Undo = "undo";
            // Follows the same pattern as Reset: backPress for the press, then backConfirm or
            // backCancel for the answer.
            static constexpr const char* Back = "backPress";
            static constexpr const char* BackConfirm = "backConfirm";
            static constexpr const char* BackCancel = "backCancel";
            // Comparing against a trimmed text would miss this value, because its last character
            // is a blank.
            static constexpr const char* BackToMain = "backToMain ";
            static constexpr const char* Next = "next";
            static constexpr const char* PreviewShare = "previewShare";
            static constexpr const char* PreviewSkip = "previewSkip";
            static constexpr const char* PreviewDone = "previewDone";
            static constexpr const char* Record = "record";
            // The text is plain "share", and RecordPost below is plain "post"; neither carries the
            // record prefix that RecordRedo, RecordExit and RecordSkip have.
            static constexpr const char* RecordShare = "share";
            static constexpr const char* RecordPost = "post";
            static constexpr const char* RecordRedo = "recordRedo";
            static constexpr const char* RecordExit = "recordExit";
            static constexpr const char* RecordSkip = "recordSkip";
            static constexpr const char* ShareDone = "shareDone";
            static constexpr const char* SelectBackground = "selectBackground";
            static constexpr const char* SelectAnimation = "selectAnimation";
            static constexpr const char* SelectCategory = "selectCategory";
            static constexpr const char* SelectPart = "selectPart";
        };
    };

    std::optional<std::string> screen;
    std::optional<std::string> button;
    std::optional<std::string> optionalId;
    // An index held as text: position 3 is assigned as "3", and unset stays distinct from position
    // 0.
    std::optional<std::string> optionalIndex;
    bool newAvatarUser = false;
    // Assign complete JSON text, such as an object with its braces. Text that cannot be parsed
    // ends up as null, so the event is still written but without the avatar.
    EventJsonValue avatar;

    std::optional<std::string> eventName() const override { return "selectedAvatarButton"; }

    static constexpr auto JsonFields() {
        using T = SelectedAvatarButtonPayload;
        return engine::json::Fields<EventPayload>(engine::json::Field("screen", &T::screen),
                                                  engine::json::Field("button", &T::button),
                                                  engine::json::Field("optionalId", &T::optionalId),
                                                  engine::json::Field("optionalIndex", &T::optionalIndex),
                                                  engine::json::Field("newAvatarUser", &T::newAvatarUser),
                                                  engine::json::Field("avatar", &T::avatar));
    }
};

}  // namespace host
