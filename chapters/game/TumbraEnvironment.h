#pragma once
#include <memory>
#include <string>

#include "chapters/data/TumbraDataEnvironment.h"

#include "session/environment/GameEnvironment.h"

namespace chapters {

// The selected chapter's 3D environment, placed at the 3D root, and its sky when not in AR.
class TumbraEnvironment : public session::GameEnvironment {
public:
    TumbraEnvironment() = default;
    // A copy holds no environment of its own.
    TumbraEnvironment(const TumbraEnvironment& other) : session::GameEnvironment(other) { _environmentObject = nullptr; }

    void InstantiateEnvironment() override;
    void ApplyEnvironmentSkybox() override;

protected:
    // The selected chapter's environment; none (logged) when there is none or the data manager is
    // not the chapter game's.
    virtual std::shared_ptr<TumbraDataEnvironment> CurrentEnvironmentData() const;
    void ApplySkyboxOf(const TumbraDataEnvironment& environment);
};

// The template key of an environment type's stand-in scenery: "TumbraEnvironment_" and the
// type's name.
std::string EnvironmentTemplateKey(TumbraDataEnvironment::Type type);
// Registers the stand-in scenery of every environment type: its ground, coloured by chapter.
void RegisterEnvironmentTemplates();

}  // namespace chapters
