#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "host/localization/LocTranslations.h"

namespace engine {
class Text;
}

namespace host {

// Sits beside a text label (one is added when the object has none) and shows the translation of
// its key, refreshed whenever it is enabled and on every language change while it is. The label's
// current text is the placeholder, so a key no table knows keeps the text it was designed with.
class LocTextLabel : public engine::Component {
public:
    // The key; when empty, the scene object's name is the key.
    std::string OverrideKey;

    LocTextLabel() = default;
    // A copy starts unsubscribed; it subscribes when it is enabled.
    LocTextLabel(const LocTextLabel& other);

    virtual std::string LocKey() const;

    const std::vector<std::string>& FormatParams() const { return _formatParams; }
    void SetFormatParams(std::vector<std::string> params) { _formatParams = std::move(params); }
    bool DefaultLanguageOnly() const { return _defaultLanguageOnly; }
    void SetDefaultLanguageOnly(bool value) { _defaultLanguageOnly = value; }
    bool IsRegisteredToLanguageChange() const { return _isRegisteredTolanguageChange; }

    // Shows the current translation of the key on the label.
    void RefreshString();
    void RegisterToLanguageChange();
    void UnregisterFromLanguageChange();

    void WhenCreated() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    void WhenDestroyed() override;

private:
    engine::Text* Label();
    void OnStringsRefreshed(LocDictionary* dictionary, const std::string& language);

    std::vector<std::string> _formatParams;
    bool _defaultLanguageOnly = false;
    bool _isRegisteredTolanguageChange = false;
    engine::Ref<engine::Text> _tmpRef;
};

}  // namespace host
