#pragma once
#include "backend/tests/WebTestSupport.h"
#include "backend/web/IWebService.h"

namespace backend::test {

// An endpoint fixture on the loopback backend.
class EndpointFixture : public WebTest {
protected:
    // Sends `request`, steps until its typed or untyped success or its error, and returns the one
    // request the backend saw.
    template <class R>
    tools::RecordedRequest SendAndRecord(R& request, bool& succeeded) {
        bool done = false;
        succeeded = false;
        request.onSuccess += [&](auto...) { done = succeeded = true; };
        request.onError += [&](IWebService*) { done = true; };
        request.Send();
        EXPECT_TRUE(StepUntil([&] { return done; }));
        auto all = backend.Requests();
        EXPECT_EQ(all.size(), 1u);
        return all.empty() ? tools::RecordedRequest{} : all.back();
    }
};

}  // namespace backend::test
