#pragma once
#include <functional>
#include <memory>

#include "backend/transactions/TransactionServices.h"
#include "backend/web/Request.h"

namespace backend {

// The frame of the transaction requests: in offline mode they keep their record in the offline
// store at once and answer with a payload computed on the device after a short wait. Disposing
// the request during the wait silences the answer: the computation still runs (the live
// spendable map and the stored player state change all the same), but onSuccess is not raised.
template <class T>
class TransactionRequest : public Request<T> {
public:
    void Dispose() override {
        if (_silenced) {
            *_silenced = true;
            _silenced.reset();
        }
        Request<T>::Dispose();
    }

protected:
    // After the offline delay: runs `build` and raises onSuccess with its answer unless this
    // request was disposed meanwhile.
    void AnswerOffline(std::function<std::shared_ptr<T>()> build) {
        auto silenced = std::make_shared<bool>(false);
        _silenced = silenced;
        TransactionServices::AnswerLater(this->weak_from_this().lock(),
                                         [this, silenced, build = std::move(build)] {
                                             std::shared_ptr<T> answer = build();
                                             if (*silenced) return;
                                             if (_silenced == silenced) _silenced.reset();
                                             if (this->onSuccess) this->onSuccess(answer);
                                         });
    }

private:
    std::shared_ptr<bool> _silenced;
};

}  // namespace backend
