/*
 * Fills the table of page constructors for the V20 builds, one assignment per page kind. The table
 * is returned by value, so a caller can replace entries in its own copy without changing what the
 * next call yields. Outputs and report codes are built here for the older firmware generation; the
 * other V20 pages take no generation.
 */
#include "plugin/pages/v20/v20pageset.h"

#include "plugin/pages/v20/formcommunications.h"
#include "plugin/pages/v20/formkeypads.h"
#include "plugin/pages/v20/formpartitions.h"
#include "plugin/pages/v20/formprogrammableoutputs.h"
#include "plugin/pages/v20/formreportcodes.h"
#include "plugin/pages/v20/formsystemconfiguration.h"
#include "plugin/pages/v20/formusers.h"
#include "plugin/pages/v20/formzones.h"
#include "plugin/pages/v90/formdoorsv90.h"
#include "plugin/pages/v90/formdorvocardsv90.h"

namespace corvane::plugin::pages {

PageConstructors V20PageSet() {
    PageConstructors pages;
    pages[PageKind::Zones] = ZonesV20PageConstructor();
    pages[PageKind::Partitions] = PartitionsV20PageConstructor();
    pages[PageKind::Users] = UsersV20PageConstructor();
    pages[PageKind::Keypads] = KeypadsV20PageConstructor();
    pages[PageKind::Communications] = CommunicationsV20PageConstructor();
    pages[PageKind::SystemConfiguration] = SystemConfigurationV20PageConstructor();
    // Firmware 2.40 and 2.30; the 2.60 and 2.50 builds take the Fw260 generation.
    pages[PageKind::Outputs] = ProgrammableOutputsV20PageConstructor(V20EventGeneration::Fw240);
    // Takes the same generation as the outputs entry: Fw240 ends the event list after 31 events,
    // Fw260 appends the monitored power-supply events.
    pages[PageKind::ReportCodes] = ReportCodesV20PageConstructor(V20EventGeneration::Fw240);
    // The access-control pages are the V90 pages; the factory hands them the V20's block.
    pages[PageKind::Doors] = DoorsV90PageConstructor();
    pages[PageKind::AccessCards] = DorvoCardsV90PageConstructor();
    return pages;
}

}  // namespace corvane::plugin::pages
