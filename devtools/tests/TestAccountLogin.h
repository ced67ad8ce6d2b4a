#pragma once
#include <memory>

namespace backend {
class RequestLogin;
struct DatabaseManagerConfig;
struct DatabaseManagerConfigLogin;
struct PayloadLogin;
}  // namespace backend

namespace devtools {

// The log-in of the test scenes with the test account of the configuration asset (empty without
// one). The password, and the token of an answer handed to KeepTokenSecret, never reach the log.
std::shared_ptr<backend::RequestLogin> MakeTestAccountLogin(const backend::DatabaseManagerConfig* config);
// The same with a login asset of its own (empty without one).
std::shared_ptr<backend::RequestLogin> MakeTestAccountLogin(const backend::DatabaseManagerConfigLogin* login);
void KeepTokenSecret(const backend::PayloadLogin& answer);

}  // namespace devtools
