#include "plugin/m355/m355pages.h"

#include "plugin/m355/m355codepages.h"
#include "plugin/m355/m355settingspages.h"

namespace corvane::plugin::m355 {

PageConstructors M355Pages() {
    PageConstructors pages;
    pages[PageKind::SystemConfiguration] = CreateM355SystemPage;
    pages[PageKind::Zones] = CreateM355ZonesPage;
    pages[PageKind::Outputs] = CreateM355OutputsPage;
    pages[PageKind::Users] = MakeM355UsersPage;
    pages[PageKind::Communications] = MakeM355CommunicationsPage;
    pages[PageKind::ReportCodes] = MakeM355ReportCodesPage;
    return pages;
}

}  // namespace corvane::plugin::m355
