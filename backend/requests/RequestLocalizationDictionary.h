#pragma once
#include <memory>
#include <string>

#include "backend/payloads/PayloadLocalizationDictionary.h"
#include "backend/web/CachedRequest.h"

namespace backend {

// The translations: cached GET of "{0}/translations" with optional "game_id" and "language"
// query fields. Kept for 30 minutes; the network is preferred while online, so the entry serves
// only offline. No auth. Make with std::make_shared.
class RequestLocalizationDictionary : public CachedRequest<PayloadLocalizationDictionary> {
public:
    struct Parameters : ParametersBase {
        Parameters() = default;
        Parameters(std::string languageName, std::string gameId)
            : GameId(std::move(gameId)), LanguageName(std::move(languageName)) {}
        std::string GameId;
        std::string LanguageName;
    };

    static constexpr const char* url = "{0}/translations";

    explicit RequestLocalizationDictionary(std::shared_ptr<Parameters> parameters);

    std::shared_ptr<Parameters> parameters;

    virtual std::string BuildURL() const;
    void Send() override;
};

}  // namespace backend
