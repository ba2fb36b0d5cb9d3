// The users page of the V20 builds: the V90 design cut to the user codes and the security codes.
// The two firmware generations differ only in the user output list: 2.40 and 2.30 offer the
// onboard and keypad outputs, 2.60 and 2.50 the output expanders' outputs as well. Both refuse a
// malformed installer code before they write anything.
#pragma once

#include "plugin/pages/kit/pagerecipe.h"
#include "plugin/pages/v90/formusersv90.h"

namespace corvane::plugin::pages {

// Firmware 2.40 and 2.30.
const UsersRecipe& UsersV20Recipe();
// Firmware 2.60 and 2.50.
const UsersRecipe& UsersV20260Recipe();

// The 2.40 output list: none, the five onboard outputs and the eight keypad outputs. The items
// show the V90 numbers ("34 - Keypad 1 Output") while the panel stores the keypads as 18-25.
std::vector<UserOutputItem> UserOutputItemsV20();
// The 2.60 output list: none, the onboard outputs, the outputs of output expanders 1 and 2
// (18-33) and the keypad outputs (34-41), each stored as the number it shows.
std::vector<UserOutputItem> UserOutputItemsV20260();

class TfrmUsers : public UsersPage {
    Q_OBJECT
public:
    TfrmUsers(const PageArguments& arguments, UserCodeDefaults defaults,
              const UsersRecipe& recipe = UsersV20Recipe());
};

// The recipes a V20 build's row names for its users page.
inline constexpr PageRecipeFn& UsersV20Page =
    PageRecipeOf<TfrmUsers, UsersV20Recipe, ReadUserCodeDefaults>;
inline constexpr PageRecipeFn& UsersV20260Page =
    PageRecipeOf<TfrmUsers, UsersV20260Recipe, ReadUserCodeDefaults>;

}  // namespace corvane::plugin::pages
