// The M-series users page over its model's design: the codes of the 15 users, the installer and
// download codes, and on the M360 the users' remotes and the remote's button actions. A user code
// another user or the stored installer code has is never written; neither is an installer code a
// user has. What differs between the models (the code forms and where the codes lie, how a
// refusal shows, the remote) is the design's data and tables. GUI thread only.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "plugin/core/pagekit/codeplacement.h"
#include "plugin/pages/kit/mseriescodebindings.h"
#include "plugin/pages/kit/mseriespage.h"
#include "plugin/pages/mseries/usercodes.h"

namespace corvane::plugin::pages::mseries {

class UsersPage;

// The page's own bindings, named by its step tables.
enum UsersBinding : int32_t { kUserCodeBinding = 1, kInstallerCodeBinding, kDownloadCodeBinding };

struct UsersDesign {
    std::span<const ControlDecl> controls;
    std::span<const StepDecl> steps;
    pagekit::DigitForm form;
    // Where the model keeps its installer and download codes.
    pagekit::CodeModel codes;
    // The users' codes: the first location, the form of their digits, the order they lie in and
    // the stored text an edit shows empty.
    int32_t userCodesLocation;
    CodeForm userForm;
    bool userCodesReversed;
    const char* shownEmpty;
    // The stored text of a user without a code; a typed code equal to it never clashes when
    // `noCodeIsFree`.
    const char* noCode;
    bool noCodeIsFree;
    // Codes completed with '0' in front before a store (the edit shows it), or with '0' after
    // them for the comparisons only.
    bool padInFront;
    CodeForm siteForm;  // the installer and download codes
    // A refused user code: a warning box at the store, or a warning label that locks the list.
    bool refusalBoxes;
    uint32_t installerRefusalIcon;  // MB_ICON... of the installer code's refusal
    // The user code group is disabled while no user is selected.
    bool groupNeedsUser;
    // The model's key filters and hidden controls.
    void (*prepare)(UsersPage& page);
};

class UsersPage : public MSeriesPage {
    Q_OBJECT
public:
    UsersPage(const PageArguments& arguments, const UsersDesign& design,
              std::vector<pagekit::SectionDecl> sections);

    // The clash of the selected user's code as typed now with the others and the stored
    // installer code.
    CodeClash CheckUserCodeClash();
    using Clash = CodeClash;
    static constexpr CodeClash NoClash = CodeClash::None;
    static constexpr CodeClash InstallerClash = CodeClash::Installer;
    static constexpr CodeClash UserClash = CodeClash::OtherUser;
    bool InstallerCodeIsFree();
    bool ReversesDownloadCode() const { return reverseDownload_; }

    std::shared_ptr<const pagekit::IBinding> OwnBinding(const BindingDecl& row) override;

    // Rules of the tables.
    void ShowUser(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context);
    void Remote(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context);
    void PanicButton(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context);

protected:
    void Store() override;
    void Load() override;

private:
    std::vector<std::string> StoredUserCodes();
    std::string StoredInstallerCode();
    std::string Compared(const QString& typed) const;
    bool AcceptUserCode();
    bool AcceptInstallerCode();
    void UserCodeChanged();
    int32_t ShownUser() const;

    const UsersDesign& design_;
    bool reverseDownload_;
    CodeLayout user_;
    CodeLayout installer_;
    CodeLayout download_;
    StepLists steps_;
};

}  // namespace corvane::plugin::pages::mseries
