// The users page design of the V90 plug-in (which the V40 uses with a shorter output list) and of
// the V20 builds: each user's code, code type, partitions, output and event reporting with the
// user's bi-directional remote (shown from the wireless-remote block, never written), the system
// security codes with the code-length switch, personal reporting and the voice reporting numbers.
// Store and load run each tab's steps in the panel's order; the recipe picks the form variant,
// the output list, whether location 761 is used and how the personal reporting list maps to the
// user records. What the form variant removes (the remote group, the serial-code group, tabs) is
// neither shown nor read. GUI thread only.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTreeWidget>
#include <functional>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <utility>

#include "plugin/pages/kit/itemtrees.h"
#include "plugin/pages/kit/kitpage.h"
#include "plugin/pages/kit/pageforms.h"
#include "plugin/pages/kit/pagerecipe.h"
#include "plugin/pages/v90/usercodedefaults.h"
#include "plugin/pages/v90/userrules.h"

namespace corvane::plugin::pages {

struct UsersRecipe {
    const FormVariant* form;
    // The output list's items for the build; the V40 factory cuts the outputs its panel lacks.
    std::vector<UserOutputItem> (*outputItems)();
    // Whether the voice-login flags of location 761 are read and written.
    bool voiceLogin;
    const char* formName;  // the page's objectName
    // What the output list shows for a stored byte it has no item for (the byte is kept).
    const char* unknownOutput = "";
    // The user record of each item of the personal reporting list; empty: item j is user j.
    std::span<const int32_t> reportingUsers = {};
    // The reporting flags (location 741) each user has: 16, or 8 on the oldest firmware.
    int32_t reportingFlags = 16;
    // Whether a code with a character other than a decimal digit is refused before anything is
    // written: the installer code by a store, which then writes nothing at all, and the installer
    // and maintenance codes by the switch to six digits, which then writes neither the image nor
    // the account. Otherwise a store refuses only the code itself and goes on.
    bool codesCheckedFirst = false;
};

const UsersRecipe& UsersV90Recipe();

class UsersPage : public KitPage {
    Q_OBJECT
public:
    // Saves the open account with a new installer code; false when it could not be saved.
    using InstallerCodeSaver = std::function<bool(const QString& installerCode)>;

    // `defaults` are the factory-default codes (normally ReadUserCodeDefaults()).
    UsersPage(const PageArguments& arguments, UserCodeDefaults defaults, const UsersRecipe& recipe);

    std::vector<pagekit::SectionDecl> Sections() const override;
    // The user codes ask the personal reporting box when their own is not ticked; a tab the
    // recipe's form variant removes carries no section.
    static std::vector<pagekit::SectionDecl> SectionsOf(const UsersRecipe& recipe);
    std::shared_ptr<const pagekit::IBinding> OwnBinding(const BindingDecl& row) override;

    // Replaces how the code-length switch saves the account's installer code (tests).
    void SetInstallerCodeSaver(InstallerCodeSaver saver) { saveInstallerCode_ = std::move(saver); }

    // The output number each item of the output list shows, as the list stands.
    std::vector<int32_t> OutputNumbers() const;

    CodeClash CheckCodeClash(int32_t length);
    // Shows the remote whose user code is the code in the user code edit.
    void LoadBiDiRemote();

protected:
    void Store() override;
    void Load() override;

private:
    QString Word(const char* label) const;
    void AddLengthButtons();
    void FillLists();
    void ConnectRules();
    void SetCaptions(QTreeWidget* tree, int index);

    void BuildSteps();
    // The steps of the voice number item `item` (none for -1): the master number for item 0,
    // the partition's two numbers after it.
    const std::vector<pagekit::Step>& NumberSteps(int32_t item) const;

    int32_t ShownLength() const;  // 4, 6 or 0 when neither button is checked
    // A user's remote is shown only where the form has its group.
    bool ShowsRemote() const;
    // The user whose personal options the reporting list shows, -1 for none.
    int32_t ShownReportingUser() const;

    // The steps' rules: the code length (23), the user code (701), the length switch's rewrite
    // and the serial device number (196).
    void CodeLengthRule(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context);
    void UserCodeRule(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context);
    void LengthSwitchRule(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context);
    void SerialDeviceRule(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context);
    void StoreUserCode(pagekit::LocationBuffer& codes, int32_t user);
    void LoadUserCode(const pagekit::LocationBuffer& codes, int32_t user);
    void LoadSerialDevice(const pagekit::LocationBuffer& digits);
    void ShowLength(const pagekit::LocationBuffer& bytes);

    void SwitchToFourDigits();
    void SwitchToSixDigits();
    // With codesCheckedFirst: true, after a warning, when one of the named code edits holds a
    // character other than a decimal digit.
    bool RefusesMalformedCode(std::initializer_list<std::pair<const char*, const char*>> edits);
    void WriteSwitchedCodes(int32_t length);
    // The switch's rewrite of one of its locations, for the length in switchLength_.
    void SwitchLocation(pagekit::LocationBuffer& buffer, int32_t location);
    void SaveAccountInstallerCode(const QString& code);
    bool SaveThroughAccountHandler(const QString& code);

    const UsersRecipe& recipe_;
    UserCodeDefaults defaults_;
    uint8_t* remoteBlock_;
    database::CAccountHandler* accountHandler_;
    Account* account_;
    bool v40_;
    std::vector<UserOutputItem> outputItems_;
    InstallerCodeSaver saveInstallerCode_;

    // The steps in the panel's order: the shown user's, the security codes', the shown
    // personal options'; the load reads the code length first and the serial device number;
    // the code-length switch has its own.
    std::vector<pagekit::Step> lengthLoadSteps_;
    std::vector<pagekit::Step> userStoreSteps_;
    std::vector<pagekit::Step> userLoadSteps_;
    std::vector<pagekit::Step> securitySteps_;
    std::vector<pagekit::Step> personalSteps_;
    mutable std::map<int32_t, std::vector<pagekit::Step>> numberSteps_;
    std::vector<pagekit::Step> switchSteps_;
    // The code length the running store writes codes with (0 without a shown user), and the one
    // the last load read from location 23.
    int32_t storeLength_ = 0;
    int32_t loadLength_ = 6;
    int32_t switchLength_ = 6;  // the length the code-length switch is writing

    ItemTrees* trees_;
    QPointer<QTabWidget> tabs_;
    QPointer<QTreeWidget> users_;
    QPointer<QTreeWidget> reportingUsers_;
    QPointer<QTreeWidget> numbers_;
    QPointer<QButtonGroup> lengthButtons_;
    QPointer<QAbstractButton> fourDigits_;
    QPointer<QAbstractButton> sixDigits_;
    QPointer<QLineEdit> userCode_;
    QPointer<QCheckBox> enableUserCode_;
    // The user whose code loaded unset, -1 for none. User 1 gets the master code when the user
    // switches the code off; a master code that loaded unset (as in a factory image) stays so.
    int32_t unsetUser_ = -1;
};

class TfrmUsersV90 : public UsersPage {
    Q_OBJECT
public:
    TfrmUsersV90(const PageArguments& arguments, UserCodeDefaults defaults);
};

// The recipe a build's row names for this page.
inline constexpr PageRecipeFn& UsersV90Page =
    PageRecipeOf<TfrmUsersV90, UsersV90Recipe, ReadUserCodeDefaults>;

}  // namespace corvane::plugin::pages
