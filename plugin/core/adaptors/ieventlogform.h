// What the plug-in core asks of the event-log window: the buffers its readers fill, the loads
// that follow a read, the door choice, the connection state, the event tables by firmware and
// showing the window for the host. FormEventLogAdaptor implements it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "abi/guiplugin.h"
#include "plugin/core/buildrules.h"

namespace corvane::plugin {

// The readers fill the panel log's buffer with this many records and each door's with this many.
inline constexpr int32_t kPanelLogBufferRecords = 1000;
inline constexpr int32_t kDoorLogBufferRecords = 23000;

class IEventLogForm {
public:
    virtual ~IEventLogForm() = default;
    virtual void Hide() = 0;
    virtual void Show(bool refresh) = 0;
    virtual uint8_t* PanelLogBuffer() = 0;
    virtual int32_t PanelRecordSize() const = 0;
    virtual int32_t AccessRecordSize() const = 0;
    virtual void LoadPanelLog(const uint8_t* buffer, int32_t records) = 0;
    // Doors 1 to 8.
    virtual bool IsDoorChecked(int32_t door) const = 0;
    virtual uint8_t* DoorBuffer(int32_t door) = 0;
    // Eight (buffer, record count) pairs, doors 1 to 8 in order.
    virtual void LoadDorvoLogs(uint8_t* const* buffers, const int32_t* records) = 0;
    virtual void SetConnected(bool connected, bool extended) = 0;
    // Fills the window's event-code tables with the layers of the build's profile and sets its
    // panel record size; no layers change nothing.
    virtual void SelectEventTables(std::span<const EventLayer> layers, int32_t panelRecordSize) = 0;
    // Wires the window to the host's list, texts and callbacks and shows it.
    virtual void ShowEventLog(const EventLogWindowArgs& args) = 0;
};

}  // namespace corvane::plugin
