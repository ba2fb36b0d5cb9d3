/*
 * Supplies the V20 form differences and zone count as a recipe, which the constructor passes to
 * the shared keypads page.
 */
#include "plugin/pages/v20/formkeypads.h"

namespace corvane::plugin::pages {

const KeypadsRecipe& KeypadsV20Recipe() {
    static const FormVariant form{
        .absent = {"chkBuzzerFollowsSiren", "chkGlobalKeypadChimesForAllKeypads",
                   "lblKeypadsKeypadText", "lblKeypadsOptionsText"},
        .tags = {{"chkEnableGlobalKeypadQuickStayArmKey", 0}},
    };
    // The recipe points to the form, so both must outlive the call.
    static const KeypadsRecipe recipe{&form, 8, KeypadsOperations::V20, "frmKeypads"};
    return recipe;
}

TfrmKeypads::TfrmKeypads(const PageArguments& arguments)
    : KeypadsPage(arguments, KeypadsV20Recipe()) {}

}  // namespace corvane::plugin::pages
