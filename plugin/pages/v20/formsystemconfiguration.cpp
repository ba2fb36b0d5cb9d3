/*
 * Describes the V20 system configuration form as differences in controls, caption, range and
 * names, and joins them with the V20 store and load operations in a recipe for the shared page.
 */
#include "plugin/pages/v20/formsystemconfiguration.h"

namespace corvane::plugin::pages {

const SystemConfigurationRecipe& SystemConfigurationV20Recipe() {
    // The minutes start at 1, so a delay of zero hours still comes to 00h01m, the lower end of the
    // caption's range.
    static const FormVariant form{
        .absent = {"sCheckBox1", "sCheckBox2", "sCheckBox3", "sCheckBox4", "sCheckBox5",
                   "sCheckBox6", "sCheckBox7", "colTroubleRight"},
        .captions = {{"lblACFailRange", "Range 00h01m - 18h00m:"}},
        .ranges = {{"spnACFailDelayMin", {1, 59}}},
        .renames = {{"pgrSysConfigTabMgr", "SystemConfigurationPgr"},
                    {"tabSysConfigGlobal", "GlobalOptionsTab"},
                    {"tabSysConfigTroubleDisplay", "sTabSheet1"},
                    {"tabSysConfigGlobalTimers", "sTabSheet2"}},
    };
    // Location 19 keeps option 1 alone: a store clears the bits of options 2 to 16 (the factory
    // image's option 16 among them).
    static const SystemConfigurationRecipe recipe{
        &form, SystemConfigurationOperations::V90WithV20Hours, "frmSystemConfiguration"};
    // The returned reference stays valid because the recipe and the form it points to are both
    // static.
    return recipe;
}

TfrmSystemConfiguration::TfrmSystemConfiguration(const PageArguments& arguments)
    : SystemConfigurationPage(arguments, SystemConfigurationV20Recipe()) {}

}  // namespace corvane::plugin::pages
