#include "plugin/pages/v20/formusers.h"

namespace corvane::plugin::pages {

namespace {

constexpr int32_t kFirstKeypadOutput = 34;
constexpr int32_t kFirstKeypadByte = 18;
constexpr int32_t kKeypadOutputs = 8;
constexpr int32_t kOnboardOutputs = 5;

}  // namespace

std::vector<UserOutputItem> UserOutputItemsV20() {
    std::vector<UserOutputItem> items;
    for (int32_t number = 0; number <= kOnboardOutputs; ++number) {
        items.push_back({number, uint8_t(number)});
    }
    for (int32_t k = 0; k < kKeypadOutputs; ++k) {
        items.push_back({kFirstKeypadOutput + k, uint8_t(kFirstKeypadByte + k)});
    }
    return items;
}

const UsersRecipe& UsersV20Recipe() {
    static const FormVariant form{
        .absent = {"tabPersonalReportingOptions", "tbsVoiceReporting", "chkEnableVoiceLogin",
                   "grpBiDiRemote", "lblUsersMasterPhoneText", "lblUsersPhoneText"},
    };
    static const UsersRecipe recipe{
        &form, [](bool, const std::string&) { return UserOutputItemsV20(); }, false, "frmUsers"};
    return recipe;
}

TfrmUsers::TfrmUsers(const PageArguments& arguments, UserCodeDefaults defaults)
    : UsersPage(arguments, std::move(defaults), UsersV20Recipe()) {}

PageConstructor UsersV20PageConstructor() {
    return [](const PageArguments& arguments) -> TfrmBasic* {
        return new TfrmUsers(arguments, ReadUserCodeDefaults());
    };
}

}  // namespace corvane::plugin::pages
