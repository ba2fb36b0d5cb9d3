// One block of an EEPROM transfer and the block lists that partial transfers build.
#pragma once

#include <cstdint>
#include <list>

namespace corvane::plugin {

// Image addresses first .. last - 1; handed unchanged as start and end to the protocol library's
// transfers.
struct AddressRange {
    int32_t first = 0;
    int32_t last = 0;

    friend bool operator==(const AddressRange&, const AddressRange&) = default;
};

// Filled in order by the section rules, consumed block by block by a transfer worker.
using AddressBlockList = std::list<AddressRange>;

}  // namespace corvane::plugin
