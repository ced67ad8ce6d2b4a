#pragma once

namespace chapters {

// What the first-time state asks of the Training chapter: to run as the new player's first
// tutorial. The game type owns it so that it need not link the Training chapter.
class ITrainingFirstTutorial {
public:
    virtual ~ITrainingFirstTutorial() = default;
    virtual void SetFirstTutorial(bool isFirstTutorial) = 0;
};

}  // namespace chapters
