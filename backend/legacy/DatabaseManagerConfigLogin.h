#pragma once
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "engine/json/JsonField.h"
#include "engine/json/OrderedMap.h"

namespace backend {

// One developer test account of the editor's settings.
struct EditorTestAccount {
    std::string Username;
    std::string Password;

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("Username", &EditorTestAccount::Username),
                          engine::json::Field("Password", &EditorTestAccount::Password)};
    }
};

// The editor's login settings: which account the editor signs in with, and its user name,
// password and an override token. Only the editor uses them. The repository ships them empty
// (Guest); developers keep real accounts in the untracked local file, never in the program.
struct DatabaseManagerConfigLogin {
    enum class EditorLoginAccount {
        Default = 0,
        Guest = 1,
        Custom = 2,
        // The developers' test accounts.
        TestAccount1 = 3,
        TestAccount2 = 4,
        TestAccount3 = 5,
        TestAccount4 = 6,
        TestAccount5 = 7,
        TestAccount6 = 8,
        TestAccount7 = 9,
        TestAccount8 = 10,
        TestAccount9 = 11,
    };
    // The test accounts by the name of their EditorLoginAccount value ("Default", "TestAccount1").
    using TestAccounts = engine::OrderedMap<std::string, EditorTestAccount>;

    static constexpr const char* FileName = "DatabaseManagerConfigLogin.json";
    // Beside it, ignored by git: the developer's own choice and accounts.
    static constexpr const char* LocalFileName = "DatabaseManagerConfigLogin.local.json";

    EditorLoginAccount editorLoginAccount = EditorLoginAccount::Guest;
    std::string Username;
    std::string Password;
    std::string CustomAuthToken;

    static std::string AccountName(EditorLoginAccount account);

    // Fills Username and Password from the chosen account: Guest empties both, Custom keeps what
    // was typed, Default and each test account take that account's entry (empty when it has none).
    void ValidateEditorLoginAccount(const TestAccounts& accounts);

    // The local file when there is one, else the shipped one, validated against the local file's
    // test accounts; Guest with everything empty when neither reads.
    static std::shared_ptr<DatabaseManagerConfigLogin> LoadBuiltIn();
    // Reads {"login": {...}, "testAccounts": {...}} and validates the login with its accounts.
    static std::optional<DatabaseManagerConfigLogin> FromJson(std::string_view text);

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("editorLoginAccount", &DatabaseManagerConfigLogin::editorLoginAccount),
                          engine::json::Field("Username", &DatabaseManagerConfigLogin::Username),
                          engine::json::Field("Password", &DatabaseManagerConfigLogin::Password),
                          engine::json::Field("CustomAuthToken", &DatabaseManagerConfigLogin::CustomAuthToken)};
    }
};

}  // namespace backend
