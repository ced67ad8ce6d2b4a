/*
 * Reads the editor login from a JSON file and settles which user name and password it stands for.
 * The file holds the login and a set of test accounts side by side; after parsing, the selected
 * account decides whether the login's own values stay, are emptied or are replaced from that set.
 */
#include "backend/legacy/DatabaseManagerConfigLogin.h"

#include "backend/content/BuiltInData.h"
#include "engine/json/JsonRecord.h"
#include "host/log/DeveloperLog.h"

namespace backend {

namespace {
struct LoginFile {
    DatabaseManagerConfigLogin login;
    DatabaseManagerConfigLogin::TestAccounts testAccounts;

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("login", &LoginFile::login),
                          engine::json::Field("testAccounts", &LoginFile::testAccounts)};
    }
};
}  // namespace

// Gives the key under which an account is looked up in the test accounts. Numbered accounts count
// from TestAccount1, so the value two above it gives 2 + 1 = 3, "TestAccount3"; this relies on
// their enumerators being consecutive.
std::string DatabaseManagerConfigLogin::AccountName(EditorLoginAccount account) {
    switch (account) {
        case EditorLoginAccount::Default:
            return "Default";
        case EditorLoginAccount::Guest:
            return "Guest";
        case EditorLoginAccount::Custom:
            return "Custom";
        default:
            break;
    }
    int n = static_cast<int>(account) - static_cast<int>(EditorLoginAccount::TestAccount1) + 1;
    return "TestAccount" + std::to_string(n);
}

// Custom keeps the user name and password as read, and Guest empties both. The token is left alone
// in each case.
void DatabaseManagerConfigLogin::ValidateEditorLoginAccount(const TestAccounts& accounts) {
    switch (editorLoginAccount) {
        case EditorLoginAccount::Guest:
            Username.clear();
            Password.clear();
            return;
        case EditorLoginAccount::Custom:
            return;
        default:
            break;
    }
    // Default is looked up by name like the numbered accounts. An account that is not found
    // empties both values, so those written in the login section are not used by mistake.
    const EditorTestAccount* account = accounts.Find(AccountName(editorLoginAccount));
    Username = account ? account->Username : "";
    Password = account ? account->Password : "";
}

std::optional<DatabaseManagerConfigLogin> DatabaseManagerConfigLogin::FromJson(std::string_view text) {
    LoginFile file;
    engine::json::ReadOptions options;
    // The file holds passwords: report where it is wrong, never what it says.
    options.logErrors = false;
    if (!engine::json::Read(text, file, options)) {
        host::DeveloperLog::LogError("DatabaseManagerConfigLogin: the login settings could not be read");
        return std::nullopt;
    }
    // Needs both sections, so it runs once the whole file is read; the test accounts are dropped
    // afterwards.
    file.login.ValidateEditorLoginAccount(file.testAccounts);
    return file.login;
}

// The local file replaces the standard one entirely, without merging. If the chosen file cannot be
// read, the other is not tried: the result is an empty login, not null.
std::shared_ptr<DatabaseManagerConfigLogin> DatabaseManagerConfigLogin::LoadBuiltIn() {
    const char* name = BuiltInData::Exists(LocalFileName) ? LocalFileName : FileName;
    if (std::optional<std::string> text = BuiltInData::Read(name))
        if (std::optional<DatabaseManagerConfigLogin> login = FromJson(*text))
            return std::make_shared<DatabaseManagerConfigLogin>(std::move(*login));
    return std::make_shared<DatabaseManagerConfigLogin>();
}

}  // namespace backend
