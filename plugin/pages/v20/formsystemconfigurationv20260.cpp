#include "plugin/pages/v20/formsystemconfigurationv20260.h"

#include <QCheckBox>

namespace corvane::plugin::pages {

namespace {

// The V20 form of the 2.60 generation against the V90 one: no option 7 of location 19, the
// captions "4." and "5.", the one-minute floor of the AC fail delay, and the V20 names.
FormVariant SystemConfigurationV20260Form() {
    return FormVariant{
        .absent = {"sCheckBox7"},
        .captions = {{"lblACFailRange", "Range 00h01m - 18h00m:"},
                     {"sCheckBox4", "4. Box Tamper Always Trigger Alarm"},
                     {"sCheckBox5", "5. Bus-wired Peripheral Tamper Always Trigger Alarm"}},
        .ranges = {{"spnACFailDelayMin", {1, 59}}},
        .renames = {{"pgrSysConfigTabMgr", "SystemConfigurationPgr"},
                    {"tabSysConfigGlobal", "GlobalOptionsTab"},
                    {"tabSysConfigTroubleDisplay", "sTabSheet1"},
                    {"tabSysConfigGlobalTimers", "sTabSheet2"}},
    };
}

// Option 2 of location 19 is shown but cannot be changed on a V20 (option 16 is so on every form).
constexpr const char* kSysConfigV20260DisabledOptions[] = {"sCheckBox1"};

}  // namespace

const SystemConfigurationRecipe& SystemConfigurationV20260Recipe() {
    static const FormVariant form = SystemConfigurationV20260Form();
    static const SystemConfigurationRecipe recipe{
        &form, SystemConfigurationOperations::V90WithV20Hours, "frmSystemConfiguration"};
    return recipe;
}

const SystemConfigurationRecipe& SystemConfigurationV20250Recipe() {
    static const FormVariant form = [] {
        FormVariant withoutTamperOptions = SystemConfigurationV20260Form();
        withoutTamperOptions.absent.insert({"sCheckBox4", "sCheckBox5", "sCheckBox6"});
        return withoutTamperOptions;
    }();
    static const SystemConfigurationRecipe recipe{
        &form, SystemConfigurationOperations::V90WithV20Hours, "frmSystemConfiguration"};
    return recipe;
}

TfrmSystemConfigurationV20260::TfrmSystemConfigurationV20260(
    const PageArguments& arguments, const SystemConfigurationRecipe& recipe)
    : SystemConfigurationPage(arguments, recipe) {
    for (const char* name : kSysConfigV20260DisabledOptions) {
        if (auto* option = findChild<QCheckBox*>(QLatin1String(name))) {
            option->setEnabled(false);
        }
    }
}

}  // namespace corvane::plugin::pages
