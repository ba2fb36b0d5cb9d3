#include "plugin/pages/v20/formpartitions.h"

namespace corvane::plugin::pages {

const PartitionsRecipe& PartitionsV20Recipe() {
    static const FormVariant form{
        .absent = {"lblPartitionsPartitionText", "lblPartitionsOptionsText", "lblPartitionsArmText",
                   "lblPartitionsExtentedText"},
        .renames = {{"pgrPartitionsPage", "pagePartitions"}},
    };
    static const PartitionsRecipe recipe{&form, false, "frmPartitions"};
    return recipe;
}

TfrmPartitions::TfrmPartitions(const PageArguments& arguments)
    : PartitionsPage(arguments, PartitionsV20Recipe()) {}

PageConstructor PartitionsV20PageConstructor() {
    return
        [](const PageArguments& arguments) -> TfrmBasic* { return new TfrmPartitions(arguments); };
}

const PageRecipe& PartitionsV20Page() {
    static const PageRecipe recipe{
        [] { return PartitionsV20PageConstructor(); },
        [] { return PartitionsPage::SectionsOf(PartitionsV20Recipe()); }};
    return recipe;
}

}  // namespace corvane::plugin::pages
