// The users page of the V20 builds: the V90 design cut to the user codes and the security codes,
// with the V20's own output list.
#pragma once

#include "plugin/pages/v90/formusersv90.h"

namespace corvane::plugin::pages {

const UsersRecipe& UsersV20Recipe();

// The V20 output list: none, the five onboard outputs and the eight keypad outputs. The items
// show the V90 numbers ("34 - Keypad 1 Output") while the panel stores the keypads as 18-25.
std::vector<UserOutputItem> UserOutputItemsV20();

class TfrmUsers : public UsersPage {
    Q_OBJECT
public:
    TfrmUsers(const PageArguments& arguments, UserCodeDefaults defaults);
};

PageConstructor UsersV20PageConstructor();

}  // namespace corvane::plugin::pages
