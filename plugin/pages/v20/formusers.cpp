/*
 * Builds the user output list of each firmware generation and puts it in a recipe over one common
 * form. The recipe holds the list builder as a function pointer, and the constructor passes the
 * chosen recipe to the shared users page.
 */
#include "plugin/pages/v20/formusers.h"

namespace corvane::plugin::pages {

namespace {

constexpr int32_t kV20UsersFirstKeypadOutput = 34;
constexpr int32_t kV20UsersFirstKeypadByte = 18;
constexpr int32_t kV20UsersKeypadOutputs = 8;
constexpr int32_t kV20UsersOnboardOutputs = 5;
constexpr int32_t kV20UsersFirstExpanderOutput = 18;
constexpr int32_t kV20UsersLastKeypadOutput = 41;

const FormVariant& UsersV20Form() {
    static const FormVariant form{
        .absent = {"tabPersonalReportingOptions", "tbsVoiceReporting", "chkEnableVoiceLogin",
                   "grpBiDiRemote", "lblUsersMasterPhoneText", "lblUsersPhoneText"},
    };
    return form;
}

}  // namespace

// Each item pairs the number shown with the byte stored.
std::vector<UserOutputItem> UserOutputItemsV20() {
    std::vector<UserOutputItem> items;
    // Starts at 0, the entry for no output, and includes the last onboard output, giving six
    // items.
    for (int32_t number = 0; number <= kV20UsersOnboardOutputs; ++number) {
        items.push_back({number, uint8_t(number)});
    }
    // Shown number and stored byte differ by 16: k = 0 gives 34 stored as 18, k = 7 gives 41
    // stored as 25.
    for (int32_t k = 0; k < kV20UsersKeypadOutputs; ++k) {
        items.push_back({kV20UsersFirstKeypadOutput + k, uint8_t(kV20UsersFirstKeypadByte + k)});
    }
    return items;
}

std::vector<UserOutputItem> UserOutputItemsV20260() {
    std::vector<UserOutputItem> items;
    for (int32_t number = 0; number <= kV20UsersOnboardOutputs; ++number) {
        items.push_back({number, uint8_t(number)});
    }
    // Both ends are included, giving 24 items. Byte 18 means an expander output here but the first
    // keypad output in UserOutputItemsV20, so the two lists are not interchangeable.
    for (int32_t number = kV20UsersFirstExpanderOutput; number <= kV20UsersLastKeypadOutput;
         ++number) {
        items.push_back({number, uint8_t(number)});
    }
    return items;
}

const UsersRecipe& UsersV20Recipe() {
    static const UsersRecipe recipe{.form = &UsersV20Form(),
                                    .outputItems = &UserOutputItemsV20,
                                    .voiceLogin = false,
                                    .formName = "frmUsers",
                                    .codesCheckedFirst = true};
    return recipe;
}

const UsersRecipe& UsersV20260Recipe() {
    // Only outputItems differs from UsersV20Recipe.
    static const UsersRecipe recipe{.form = &UsersV20Form(),
                                    .outputItems = &UserOutputItemsV20260,
                                    .voiceLogin = false,
                                    .formName = "frmUsers",
                                    .codesCheckedFirst = true};
    return recipe;
}

TfrmUsers::TfrmUsers(const PageArguments& arguments, UserCodeDefaults defaults,
                     const UsersRecipe& recipe)
    : UsersPage(arguments, std::move(defaults), recipe) {}

}  // namespace corvane::plugin::pages
