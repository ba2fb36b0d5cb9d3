/*
 * Builds the recipes that turn the shared users page into its older builds: a form naming the
 * controls that are absent or recaptioned, a function giving the output list, and a few settings.
 * A recipe holds the address of its form, so the forms are function-local statics, made on first
 * use and kept to the end of the program. 2.60 and 2.50 differ only in their output lists, 2.40 to
 * 2.00 go through UsersFrom240(), and 1.06 fills in its own recipe. Each form writes out its
 * absent names in full, so a change to one form reaches no other.
 */
#include "plugin/pages/v90/usersvariants.h"

#include <array>

#include "plugin/pages/v90/usercodedefaults.h"

namespace corvane::plugin::pages {

namespace {

// Outputs 18 to 33 lie between these two blocks; they are the ones the 2.40 list leaves out.
constexpr int32_t kUsersLastZoneExpanderOutput = 17;
constexpr int32_t kUsersFirstKeypadOutput = 34;
constexpr int32_t kUsersLastKeypadOutput = 41;
constexpr int32_t kUsersV90250BlankOutputs[] = {42, 43};
// A hub output stored by a later firmware has no item in these lists.
constexpr const char* kUsersUnknownOutput = "Unknown output";

// 2.40's personal reporting list: "User 1", then users 10 to 89 (records 9 to 88).
constexpr std::array<int32_t, 81> kUsersV90240ReportingUsers = [] {
    // Zero-initialised, so users[0] is already record 0, "User 1", and the loop can start at 1.
    std::array<int32_t, 81> users{};
    for (size_t j = 1; j < users.size(); ++j) {
        // The gap after "User 1" makes the offset 8: item 1 gives record 9 and item 80, the last,
        // gives 88.
        users[j] = int32_t(j) + 8;
    }
    return users;
}();

const FormVariant& UsersWithoutRemoteForm() {
    static const FormVariant form{.absent = {"grpBiDiRemote"}};
    return form;
}

const FormVariant& UsersV90240Form() {
    static const FormVariant form{.absent = {"grpBiDiRemote", "chkEnableVoiceLogin"}};
    return form;
}

const FormVariant& UsersV90230Form() {
    static const FormVariant form{
        .absent = {"grpBiDiRemote", "chkEnableVoiceLogin"},
        .captions = {{"chkDisableDownloadCodeDefaulting", "Enable Download Code Defaulting"}}};
    return form;
}

// The forms are not cumulative: the "Enable" caption of 2.30 is not set here, but 2.00 has it
// again.
const FormVariant& UsersV90210Form() {
    static const FormVariant form{.absent = {"grpBiDiRemote", "chkEnableVoiceLogin", "sGroupBox1"}};
    return form;
}

const FormVariant& UsersV90200Form() {
    static const FormVariant form{
        .absent = {"grpBiDiRemote", "chkEnableVoiceLogin", "sGroupBox1", "chkUserCanBypass"},
        .captions = {{"chkDisableDownloadCodeDefaulting", "Enable Download Code Defaulting"}}};
    return form;
}

const FormVariant& UsersV90106Form() {
    static const FormVariant form{.absent = {"grpBiDiRemote", "chkEnableVoiceLogin", "sGroupBox1",
                                             "chkUserCanBypass", "tabPersonalReportingOptions",
                                             "tbsVoiceReporting"}};
    return form;
}

}  // namespace

std::vector<UserOutputItem> UserOutputItemsWithoutHubs() {
    std::vector<UserOutputItem> items;
    // Both ends are included, so the list has 42 items, and each item's position equals the byte
    // it stores.
    for (int32_t number = 0; number <= kUsersLastKeypadOutput; ++number) {
        items.push_back({number, uint8_t(number)});
    }
    return items;
}

std::vector<UserOutputItem> UserOutputItemsV90250() {
    std::vector<UserOutputItem> items = UserOutputItemsWithoutHubs();
    for (int32_t number : kUsersV90250BlankOutputs) {
        // The third value marks the item as captionless. Appending after 41 keeps position and
        // stored byte equal here too.
        items.push_back({number, uint8_t(number), true});
    }
    return items;
}

std::vector<UserOutputItem> UserOutputItemsV90240() {
    std::vector<UserOutputItem> items;
    for (int32_t number = 0; number <= kUsersLastKeypadOutput; ++number) {
        // Keeps 0-17 and 34-41, 18 + 8 = 26 items. Past item 17 the position is no longer the
        // stored byte: item 18 stores 34, so use the item's own byte.
        if (number <= kUsersLastZoneExpanderOutput || number >= kUsersFirstKeypadOutput) {
            items.push_back({number, uint8_t(number)});
        }
    }
    return items;
}

const UsersRecipe& UsersV90260Recipe() {
    static const UsersRecipe recipe{.form = &UsersWithoutRemoteForm(),
                                    .outputItems = &UserOutputItemsWithoutHubs,
                                    .voiceLogin = true,
                                    .formName = "frmUsersV90",
                                    .unknownOutput = kUsersUnknownOutput};
    return recipe;
}

const UsersRecipe& UsersV90250Recipe() {
    static const UsersRecipe recipe{.form = &UsersWithoutRemoteForm(),
                                    .outputItems = &UserOutputItemsV90250,
                                    .voiceLogin = true,
                                    .formName = "frmUsersV90",
                                    .unknownOutput = kUsersUnknownOutput};
    return recipe;
}

namespace {

// 2.40 down to 2.00 differ only in their forms: no voice login, the 26-item output list and the
// 81 personal-reporting items.
UsersRecipe UsersFrom240(const FormVariant& form) {
    // Keeps the address of `form`, not a copy, so the argument must outlive the recipe. The
    // callers pass the static forms above; a temporary would leave the pointer dangling.
    return UsersRecipe{.form = &form,
                       .outputItems = &UserOutputItemsV90240,
                       .voiceLogin = false,
                       .formName = "frmUsersV90",
                       .unknownOutput = kUsersUnknownOutput,
                       .reportingUsers = kUsersV90240ReportingUsers};
}

}  // namespace

const UsersRecipe& UsersV90240Recipe() {
    static const UsersRecipe recipe = UsersFrom240(UsersV90240Form());
    return recipe;
}

const UsersRecipe& UsersV90230Recipe() {
    static const UsersRecipe recipe = UsersFrom240(UsersV90230Form());
    return recipe;
}

const UsersRecipe& UsersV90210Recipe() {
    static const UsersRecipe recipe = UsersFrom240(UsersV90210Form());
    return recipe;
}

const UsersRecipe& UsersV90200Recipe() {
    static const UsersRecipe recipe = UsersFrom240(UsersV90200Form());
    return recipe;
}

const UsersRecipe& UsersV90106Recipe() {
    // Not made by UsersFrom240() because it sets reportingFlags and leaves reportingUsers at its
    // default. The output list is still the 26-item one.
    static const UsersRecipe recipe{.form = &UsersV90106Form(),
                                    .outputItems = &UserOutputItemsV90240,
                                    .voiceLogin = false,
                                    .formName = "frmUsersV90",
                                    .unknownOutput = kUsersUnknownOutput,
                                    .reportingFlags = 8};
    return recipe;
}

}  // namespace corvane::plugin::pages
