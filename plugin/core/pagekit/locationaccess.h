// A page's access to its locations: one location read into a cleared buffer of the size the page
// gives for that step, or written back from one. Every result of the data handler goes to one
// sink (the warning boxes in the plug-in, a recorder in tests), and a layout row the handler
// refuses is reported there too instead of leaving the page, so a store or load always runs to
// its end.
#pragma once

#include <cstdint>
#include <string>

#include "plugin/core/eepromdatahandler.h"
#include "plugin/core/pagekit/locationstore.h"

namespace corvane::plugin::pagekit {

// The layout-row back end: locations through the page's data handler.
class LocationAccess final : public ILocationStore {
public:
    // Nothing is owned; all three must outlive the access.
    LocationAccess(const CEepromDataHandler& handler, uint8_t* image, ILocationResultSink& sink);

    // A failed read leaves the buffer cleared. Returns the handler's result (kNoRows for a
    // refused row).
    int32_t Read(int32_t location, LocationBuffer& buffer) override;
    // Passes the whole buffer, its size as the size argument.
    int32_t Write(int32_t location, const LocationBuffer& buffer) override;

private:
    const CEepromDataHandler& handler_;
    uint8_t* image_;
    ILocationResultSink& sink_;
};

}  // namespace corvane::plugin::pagekit
