// The M350 users page, which the M355 shares with its differences as data: the four-character
// codes of the 15 users (stored reversed, "FFFF" for none), the installer code (typed order,
// upper case) and the download code (typed order, or reversed for a backward-compatible M350
// account). A user code that another user or the stored installer code has is never written;
// neither is an installer code a user has.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "plugin/m350/m35xcoderules.h"
#include "plugin/m350/m35xpage.h"

namespace corvane::plugin::m350 {

struct UsersVariant {
    // The download code is stored reversed when the account is marked backward compatible.
    bool reverseDownloadForAccount;
    // A refused user code: a warning box at the store (true), or a warning label that locks the
    // list until the code changes (false).
    bool refusalBoxes;
    uint32_t installerRefusalIcon;  // MB_ICON... of the installer code's refusal
};

extern const UsersVariant kM350UsersVariant;

class TfrmUsers : public M35xPage {
    Q_OBJECT
public:
    explicit TfrmUsers(const PageArguments& arguments,
                       const UsersVariant& variant = kM350UsersVariant);

    // The stored codes of the 15 users in typed order.
    std::array<std::string, kM35xUserCount> StoredUserCodes();
    // The selected user's code as typed now against the others and the stored installer code.
    CodeClash CheckCodeClash();
    bool InstallerCodeIsFree();
    bool ReversesDownloadCode() const { return reverseDownload_; }

protected:
    void Store() override;
    void Load() override;

private:
    void UserCodeChanged();

    UsersVariant variant_;
    bool reverseDownload_;
};

}  // namespace corvane::plugin::m350
