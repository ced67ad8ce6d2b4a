#pragma once
#include <memory>
#include <string>

#include "engine/net/HttpFailure.h"

namespace backend {

// Why a send failed, as the outcome handlers and their log lines name it: a kind (the engine's
// failure name, or "HttpError" for an answer outside 2xx), a message, and an optional cause.
struct WebServiceFailure {
    std::string kind;
    std::string message;
    std::shared_ptr<WebServiceFailure> inner;

    static WebServiceFailure From(engine::net::HttpFailure failure, std::string message) {
        return {std::string(engine::net::HttpFailureName(failure)), std::move(message), nullptr};
    }
    static WebServiceFailure HttpError(std::string body) { return {"HttpError", std::move(body), nullptr}; }
};

}  // namespace backend
