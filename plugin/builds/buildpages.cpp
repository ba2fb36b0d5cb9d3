/*
 * Holds the page recipes of the builds as one constant array and finds a row by its module name.
 * The rows are included as text into the array's initialiser, so each recipe they name must be
 * declared by a header above. Both lookups hand out rows of the array itself, never copies.
 */
#include "plugin/builds/buildpages.h"

#include <stdexcept>
#include <string>

#include "plugin/pages/outputs/formprogrammableoutputsv90.h"
#include "plugin/pages/reportcodes/formreportcodesv90.h"
#include "plugin/pages/v20/formcommunications.h"
#include "plugin/pages/v20/formkeypads.h"
#include "plugin/pages/v20/formpartitions.h"
#include "plugin/pages/v20/formprogrammableoutputs.h"
#include "plugin/pages/v20/formreportcodes.h"
#include "plugin/pages/v20/formsystemconfiguration.h"
#include "plugin/pages/v20/formsystemconfigurationv20260.h"
#include "plugin/pages/v20/formusers.h"
#include "plugin/pages/v20/formzones.h"
#include "plugin/pages/v90/formcommunicationsv90.h"
#include "plugin/pages/v90/formdoorsv90.h"
#include "plugin/pages/v90/formdorvocardsv90.h"
#include "plugin/pages/v90/formkeypadsv90.h"
#include "plugin/pages/v90/formpartitionsv90.h"
#include "plugin/pages/v90/formsystemconfigurationv90.h"
#include "plugin/pages/v90/formusersv90.h"
#include "plugin/pages/v90/formzonesv90.h"
#include "plugin/pages/v90/reducedaccesspages.h"
#include "plugin/pages/v90/usersvariants.h"

namespace corvane::plugin {

namespace {

// The rows of the table of builds (builds.tsv) that name page recipes.
const BuildPages kBuildPageRows[] = {
#include CORVANE_BUILD_PAGE_ROWS
};

}  // namespace

// The span views a static array, so it stays valid for the life of the program.
std::span<const BuildPages> BuildPageRows() {
    return kBuildPageRows;
}

const BuildPages* FindBuildPages(std::string_view module) {
    for (const BuildPages& row : kBuildPageRows) {
        // Compares the text, case included; the first matching row wins.
        if (module == row.module) {
            return &row;
        }
    }
    return nullptr;
}

// For callers that cannot go on without a row: an unknown module raises std::logic_error, where
// FindBuildPages returns null.
const BuildPages& RequireBuildPages(std::string_view module) {
    const BuildPages* row = FindBuildPages(module);
    if (row == nullptr) {
        throw std::logic_error("No page recipes for the module " + std::string(module) + ".");
    }
    return *row;
}

}  // namespace corvane::plugin
