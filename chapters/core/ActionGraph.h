#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/AnimatorController.h"

namespace chapters {

// The JSON of an animator graph whose action states last one second each and end in place (no
// way back), with the booleans and triggers a character uses: the stand-in graph of characters
// built without content (tests, tests-only scenes).
inline std::string ActionGraphJson(const std::vector<std::string>& bools, const std::vector<std::string>& actions) {
    std::string parameters;
    std::string states = R"({"name": "Idle", "length": 1, "loop": true})";
    std::string transitions;
    for (const std::string& b : bools) parameters += R"({"name": ")" + b + R"(", "type": "bool"},)";
    for (const std::string& a : actions) {
        parameters += R"({"name": ")" + a + R"(", "type": "trigger"},)";
        states += R"(, {"name": "AN_)" + a + R"(", "length": 1})";
        if (!transitions.empty()) transitions += ",";
        transitions += R"({"from": "*", "to": "AN_)" + a + R"(", "conditions": [{"parameter": ")" + a +
                       R"(", "mode": "if"}]})";
    }
    if (!parameters.empty()) parameters.pop_back();
    return R"({"name": "Graph", "parameters": [)" + parameters + R"(], "layers": [{"name": "Base", "states": [)" +
           states + R"(], "transitions": [)" + transitions + "]}]}";
}

// The stand-in graph itself; none when it does not read (FromJson logs why).
inline std::shared_ptr<const engine::AnimatorController> StandInGraph(const std::vector<std::string>& bools,
                                                                      const std::vector<std::string>& actions) {
    auto graph = engine::AnimatorController::FromJson(ActionGraphJson(bools, actions));
    return graph ? std::make_shared<const engine::AnimatorController>(std::move(*graph)) : nullptr;
}

}  // namespace chapters
