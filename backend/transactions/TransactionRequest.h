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
//
// An online send of a record the backend must take once (a play's result, a threshold reached)
// is also kept in the offline store from its send until the backend's answer (see
// OfflineManager::KeepUnacknowledged); `AwaitingAnswer` tells the store whether that send still runs.
template <class T>
class TransactionRequest : public Request<T> {
public:
    // True from an online send until its last outcome (retries included).
    bool AwaitingAnswer() const { return _awaitingAnswer; }

    // Each clears the flag first: a retry sets it again as it sends.
    void Success(IWebService* webService) override {
        _awaitingAnswer = false;
        Request<T>::Success(webService);
    }
    void Error(IWebService* webService) override {
        _awaitingAnswer = false;
        Request<T>::Error(webService);
    }
    void Drop(IWebService* webService) override {
        _awaitingAnswer = false;
        Request<T>::Drop(webService);
    }
    void Timeout(IWebService* webService) override {
        _awaitingAnswer = false;
        Request<T>::Timeout(webService);
    }
    void Cancelled(IWebService* webService) override {
        _awaitingAnswer = false;
        Request<T>::Cancelled(webService);
    }

    void Dispose() override {
        if (_silenced) {
            *_silenced = true;
            _silenced.reset();
        }
        Request<T>::Dispose();
    }

protected:
    // Marks an online send as running and gives the store's probe of it.
    std::function<bool()> StartAwaitingAnswer() {
        _awaitingAnswer = true;
        std::weak_ptr<Request<void>> weak = this->weak_from_this();
        return [weak, self = this]() {
            std::shared_ptr<Request<void>> alive = weak.lock();
            return alive && self->_awaitingAnswer;
        };
    }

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
    bool _awaitingAnswer = false;
};

}  // namespace backend
