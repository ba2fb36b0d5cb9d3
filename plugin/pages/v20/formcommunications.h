// The communications page of the V20 builds: serial reporting only (format, reporting delay,
// dial-out attempts and the serial reporting number), on the V90 design.
#pragma once

#include "plugin/pages/kit/pagerecipe.h"
#include "plugin/pages/v90/formcommunicationsv90.h"

namespace corvane::plugin::pages {

const CommunicationsRecipe& CommunicationsV20Recipe();

class TfrmCommunications : public CommunicationsPage {
    Q_OBJECT
public:
    explicit TfrmCommunications(const PageArguments& arguments);
};

// The recipe a V20 build's row names for this page.
inline constexpr PageRecipeFn& CommunicationsV20Page =
    PageRecipeOf<TfrmCommunications, CommunicationsV20Recipe>;

}  // namespace corvane::plugin::pages
