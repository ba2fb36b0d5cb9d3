/*
 * Supplies the V20 form differences as a recipe, which the constructor passes to the shared
 * partitions page.
 */
#include "plugin/pages/v20/formpartitions.h"

namespace corvane::plugin::pages {

const PartitionsRecipe& PartitionsV20Recipe() {
    static const FormVariant form{
        .absent = {"lblPartitionsPartitionText", "lblPartitionsOptionsText", "lblPartitionsArmText",
                   "lblPartitionsExtentedText"},
        .renames = {{"pgrPartitionsPage", "pagePartitions"}},
    };
    // Keeps a pointer to the form, so the form has to be static as well.
    static const PartitionsRecipe recipe{&form, false, "frmPartitions"};
    return recipe;
}

TfrmPartitions::TfrmPartitions(const PageArguments& arguments)
    : PartitionsPage(arguments, PartitionsV20Recipe()) {}

}  // namespace corvane::plugin::pages
