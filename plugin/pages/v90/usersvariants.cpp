#include "plugin/pages/v90/usersvariants.h"

#include "plugin/pages/v90/usercodedefaults.h"

namespace corvane::plugin::pages {

namespace {

constexpr int32_t kUsersLastKeypadOutput = 41;
constexpr int32_t kUsersV90250BlankOutputs[] = {42, 43};
// A hub output stored by a later firmware has no item in these lists.
constexpr const char* kUsersUnknownOutput = "Unknown output";

const FormVariant& UsersWithoutRemoteForm() {
    static const FormVariant form{.absent = {"grpBiDiRemote"}};
    return form;
}

template <const UsersRecipe& (*Recipe)()>
const PageRecipe& UsersVariantPage() {
    static const PageRecipe recipe{
        [] {
            return PageConstructor([](const PageArguments& arguments) -> TfrmBasic* {
                return new UsersPage(arguments, ReadUserCodeDefaults(), Recipe());
            });
        },
        [] { return UsersPage::SectionsOf(Recipe()); }};
    return recipe;
}

}  // namespace

std::vector<UserOutputItem> UserOutputItemsWithoutHubs(bool v40, const std::string& firmware) {
    std::vector<UserOutputItem> items;
    for (int32_t number : UserOutputNumbers(v40, firmware)) {
        if (number <= kUsersLastKeypadOutput) {
            items.push_back({number, uint8_t(number)});
        }
    }
    return items;
}

std::vector<UserOutputItem> UserOutputItemsV90250(bool v40, const std::string& firmware) {
    std::vector<UserOutputItem> items = UserOutputItemsWithoutHubs(v40, firmware);
    for (int32_t number : kUsersV90250BlankOutputs) {
        items.push_back({number, uint8_t(number), true});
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

const PageRecipe& UsersV90260Page() {
    return UsersVariantPage<UsersV90260Recipe>();
}

const PageRecipe& UsersV90250Page() {
    return UsersVariantPage<UsersV90250Recipe>();
}

}  // namespace corvane::plugin::pages
