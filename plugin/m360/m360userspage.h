// The M360 users page: the codes of the 15 users (four digits a user, "0000" for none) and their
// remotes (eight digits, pairs swapped), the installer and download codes, and the actions of the
// remote's buttons. A user code another user has, or the installer code, is not stored; neither
// is an installer code a user has.
#pragma once

#include <QString>
#include <string>

#include "plugin/m360/m360page.h"

namespace corvane::plugin::m360 {

class TfrmUsers : public M360Page {
    Q_OBJECT
public:
    explicit TfrmUsers(const PageArguments& arguments);

    enum Clash { NoClash = 0, InstallerClash = 1, UserClash = 2 };

    static std::string PadToFourDigits(const std::string& text);
    std::string UserCodeText(int32_t user);
    std::string RemoteSerialText(int32_t user);
    // Compares the typed code as it would be stored (padded); an empty code never clashes.
    Clash CheckUserCodeClash();
    bool IsInstallerCodeFree();

protected:
    void Store() override;
    void Load() override;

private:
    void UserCodeChanged();
    void StoreRemote(int32_t user);
    std::span<const int32_t> DownloadAddresses() const;

    bool backwardCompatible_;
};

}  // namespace corvane::plugin::m360
