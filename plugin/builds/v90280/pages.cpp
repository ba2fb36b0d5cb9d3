// The model kit of the 2.80 build: the V-family kit with the build's page recipes, one per page
// kind, for its V90 and V40 page sets. A recipe gets the page's arguments (the V40 cut among them)
// and builds the page of its kind; a page whose form differs by build picks its variant here.
#include "plugin/builds/sectionplaceholders.h"
#include "plugin/core/adaptors/vfamilykit.h"
#include "plugin/pages/outputs/formprogrammableoutputsv90.h"
#include "plugin/pages/reportcodes/formreportcodesv90.h"
#include "plugin/pages/v90/formcommunicationsv90.h"
#include "plugin/pages/v90/formdoorsv90.h"
#include "plugin/pages/v90/formdorvocardsv90.h"
#include "plugin/pages/v90/formkeypadsv90.h"
#include "plugin/pages/v90/formpartitionsv90.h"
#include "plugin/pages/v90/formsystemconfigurationv90.h"
#include "plugin/pages/v90/formusersv90.h"
#include "plugin/pages/v90/formzonesv90.h"

namespace corvane::plugin {

namespace {

// Pages that have not joined the build yet are placeholders.
PageConstructors Pages() {
    PageConstructors pages = SectionPlaceholderPages();
    pages[PageKind::Zones] = pages::ZonesV90PageConstructor();
    pages[PageKind::ReportCodes] = pages::ReportCodesV90PageConstructor();
    pages[PageKind::Outputs] = pages::ProgrammableOutputsV90PageConstructor();
    pages[PageKind::Keypads] = pages::KeypadsV90PageConstructor();
    pages[PageKind::Communications] = pages::CommunicationsV90PageConstructor();
    pages[PageKind::SystemConfiguration] = pages::SystemConfigurationV90PageConstructor();
    pages[PageKind::Partitions] = pages::PartitionsV90PageConstructor();
    pages[PageKind::Users] = pages::UsersV90PageConstructor();
    pages[PageKind::AccessCards] = pages::DorvoCardsV90PageConstructor();
    pages[PageKind::Doors] = pages::DoorsV90PageConstructor();
    return pages;
}

constexpr ModelKit kKit = VFamilyKit(Pages);

}  // namespace

const ModelKit& ModuleModelKit() {
    return kKit;
}

}  // namespace corvane::plugin
