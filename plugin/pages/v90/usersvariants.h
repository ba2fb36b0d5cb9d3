// The users page as the older V90 and V40 builds show it, each a recipe a build's row can name:
// 2.60 (no user remote, the output list without the wireless hubs), 2.50 (the 2.60 page with two
// captionless outputs after the keypads), 2.40 (personal reporting for 81 users, no voice login,
// the output list without expanders and hubs), 2.30 (2.40 with one caption changed), 2.10 (2.40
// without the serial code of 196), 2.00 and 1.08 (2.10 without the bypass box) and 1.06 and 1.05
// (the user codes and security codes only, one byte of reporting flags a user).
#pragma once

#include <string>
#include <vector>

#include "plugin/pages/kit/pagerecipe.h"
#include "plugin/pages/v90/formusersv90.h"

namespace corvane::plugin::pages {

// The output list of the builds without wireless hubs: every output up to the last keypad output.
std::vector<UserOutputItem> UserOutputItemsWithoutHubs();
// The 2.50 list: the list above and two captionless items storing 42 and 43.
std::vector<UserOutputItem> UserOutputItemsV90250();

// The 2.40 list: onboard and zone expander outputs, then the keypad outputs.
std::vector<UserOutputItem> UserOutputItemsV90240();

const UsersRecipe& UsersV90260Recipe();
const UsersRecipe& UsersV90250Recipe();
const UsersRecipe& UsersV90240Recipe();
const UsersRecipe& UsersV90230Recipe();
const UsersRecipe& UsersV90210Recipe();
const UsersRecipe& UsersV90200Recipe();  // 2.00 and 1.08
const UsersRecipe& UsersV90106Recipe();  // 1.06 and 1.05

inline constexpr PageRecipeFn& UsersV90260Page =
    PageRecipeOf<UsersPage, UsersV90260Recipe, ReadUserCodeDefaults>;
inline constexpr PageRecipeFn& UsersV90250Page =
    PageRecipeOf<UsersPage, UsersV90250Recipe, ReadUserCodeDefaults>;
inline constexpr PageRecipeFn& UsersV90240Page =
    PageRecipeOf<UsersPage, UsersV90240Recipe, ReadUserCodeDefaults>;
inline constexpr PageRecipeFn& UsersV90230Page =
    PageRecipeOf<UsersPage, UsersV90230Recipe, ReadUserCodeDefaults>;
inline constexpr PageRecipeFn& UsersV90210Page =
    PageRecipeOf<UsersPage, UsersV90210Recipe, ReadUserCodeDefaults>;
inline constexpr PageRecipeFn& UsersV90200Page =
    PageRecipeOf<UsersPage, UsersV90200Recipe, ReadUserCodeDefaults>;
inline constexpr PageRecipeFn& UsersV90106Page =
    PageRecipeOf<UsersPage, UsersV90106Recipe, ReadUserCodeDefaults>;

}  // namespace corvane::plugin::pages
