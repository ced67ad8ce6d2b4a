#pragma once
#include <memory>
#include <string>
#include <vector>

#include "host/localization/LocTranslations.h"

namespace host {

// A text made from a key in code. It resolves at once and again on every refresh of the
// translations until it is disposed (or destroyed), so a screen can hold it and read the current
// language's text. Neither copyable nor movable: the refresh handler is bound to this object;
// keep one in a std::unique_ptr or std::shared_ptr to store it.
class LocString {
public:
    LocString(std::string key, std::string placeholder, std::vector<std::string> formatParams = {},
              bool defaultLanguageOnly = false);
    ~LocString();
    LocString(const LocString&) = delete;
    LocString& operator=(const LocString&) = delete;

    // The text as last resolved.
    const std::string& ToString() const { return _string; }
    operator std::string() const { return _string; }

    // Stops following refreshes; the text stays as last resolved.
    void Dispose();

    const std::string& Key() const { return _key; }
    bool IsRegisteredForLanguageChange() const { return _isRegisteredForLanguageChange; }

private:
    void Resolve();
    void OnStringsRefreshed(LocDictionary* dictionary, const std::string& language);

    std::string _key;
    std::string _placeholder;
    std::vector<std::string> _formatParams;
    bool _isRegisteredForLanguageChange = false;
    std::string _string;
    bool _defaultLanguageOnly = false;
    // The event subscribed to, held weakly: a text can outlive its engine (content assets are
    // shared), and then there is nothing left to unsubscribe from.
    std::weak_ptr<LocTranslations::RefreshedEvent> _subscribedTo;
};

}  // namespace host
