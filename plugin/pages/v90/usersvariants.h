// The users page as the older V90 and V40 builds show it, each a recipe a build's row can name:
// 2.60 (no user remote, the output list without the wireless hubs) and 2.50 (the 2.60 page with
// two captionless outputs after the keypads).
#pragma once

#include <string>
#include <vector>

#include "plugin/pages/kit/pagerecipe.h"
#include "plugin/pages/v90/formusersv90.h"

namespace corvane::plugin::pages {

// The output list of the builds without wireless hubs: the items the panel's list offers, up to
// the last keypad output.
std::vector<UserOutputItem> UserOutputItemsWithoutHubs(bool v40, const std::string& firmware);
// The 2.50 list: the list above and two captionless items storing 42 and 43.
std::vector<UserOutputItem> UserOutputItemsV90250(bool v40, const std::string& firmware);

const UsersRecipe& UsersV90260Recipe();
const UsersRecipe& UsersV90250Recipe();

const PageRecipe& UsersV90260Page();
const PageRecipe& UsersV90250Page();

}  // namespace corvane::plugin::pages
