// The kinds of programming page a V-family page set may hold.
#pragma once

namespace corvane::plugin {

enum class PageKind {
    Outputs,
    Zones,
    Keypads,
    Users,
    ReportCodes,
    SystemConfiguration,
    Communications,
    Doors,
    AccessCards,
    Partitions,
};

}  // namespace corvane::plugin
