// The kit of the V-family roads through the main window: a build's simulator and layout, the
// account a user makes in the wizard, open, connect, save, close and reopen, the panel's memory
// and its differences, and one change per page given as the control to move and the bytes it
// must leave.
#pragma once

#include <gtest/gtest.h>

#include <QWidget>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/pages/layoutimage.h"
#include "tests/panelsim/commandline.h"
#include "tests/roadkit/roadwindowtest.h"

namespace corvane::app::testing {

constexpr char kRoadDownload[] = "1234";
constexpr char kRoadInstaller[] = "123456";
// The host's access-control block.
constexpr int32_t kRoadDorvoBytes = 5352;

// Byte `index` of `location` and the value a change leaves there; a flipped flag's mask.
struct RoadByte {
    int32_t location;
    int32_t index;
    uint8_t value;
    bool flips = false;
};

// A page shown by its button, one change through its controls and the bytes it must change.
struct RoadChange {
    const char* button;
    std::string page;
    std::function<void(QWidget& page)> change;
    std::vector<RoadByte> bytes;
};

// A name's bytes: the name, then zeros to the width.
std::vector<RoadByte> RoadName(int32_t location, std::string_view name, int32_t width);

template <typename T>
T* RoadControl(QWidget& page, const char* name) {
    T* control = page.findChild<T*>(QLatin1String(name));
    if (control == nullptr) {
        throw std::runtime_error(std::string("no control ") + name);
    }
    return control;
}

void RoadSelect(QWidget& page, const char* tree, int item);
void RoadToggle(QWidget& page, const char* box);

// The changes most roads make, on the pages named with `suffix` ("V90"; the V20 pages have none).
RoadChange DaylightOffsetChange(std::string_view suffix = "V90");   // 31: 123
RoadChange ZoneNameChange(std::string_view suffix = "V90");         // zone 1 named "Porch"
RoadChange KeypadLockoutChange(std::string_view suffix = "V90");    // 20: 11
RoadChange CommsDelayChange(std::string_view suffix = "V90");       // 45, byte 1: 17 seconds
RoadChange InstantArmChange(std::string_view suffix = "V90");       // partition 3's flag flipped
RoadChange UserPartitionChange(std::string_view suffix = "V90");    // user 18's partition 1
RoadChange BypassReportingChange(std::string_view suffix = "V90");  // zone 1's flag flipped
RoadChange Output2PulseChange();  // output 2's pulse time, 12 min 34 s
// Door 1's strike time, 3 s; the factory template leaves the door's interface address at 0 and
// the page stores the record whole, with the first door's address (14).
RoadChange DoorStrikeChange();
// Card 77 on the cards page: no bytes of the image, the test checks the doors' cards itself.
RoadChange CardTagChange();

// The changes of the roads that edit every page: the common ones, with `comms` on the
// communications page.
std::vector<RoadChange> EveryPageChanges(RoadChange comms);

class VFamilyRoadTest : public RoadWindowTest {
protected:
    // `model` names the simulator's panel and, unless `layoutModel` does, the layout; `version`
    // the build.
    VFamilyRoadTest(std::string model, std::string version, const std::string& layoutModel = {})
        : model_(std::move(model)),
          version_(std::move(version)),
          layout_(corvane::testing::LoadLayoutImage(layoutModel.empty() ? model_ : layoutModel,
                                                    version_)) {}

    // The simulator's options as a user starts it for the build.
    panelsim::SimulatorOptions RoadOptions() const;
    // Puts `serial` at location 196 of `options`' memory.
    void PutSerial(panelsim::SimulatorOptions& options, const std::array<uint8_t, 3>& serial) const;

    // Starts the simulator with `options`, then the window with a wizard account; opens,
    // connects and receives in full. What the receive shows is the caller's to check.
    void StartAndReceive(panelsim::SimulatorOptions options, const QString& panelType,
                         const std::string& code, const std::string& name);
    // As StartAndReceive with the simulator as a user starts it, its panel reporting `serial`;
    // the receive shows no box.
    void StartWithSerial(const std::array<uint8_t, 3>& serial, const QString& panelType,
                         const std::string& code, const std::string& name);
    // As StartWithSerial for the model's panel type, the account named after the build.
    void StartRoad(const std::array<uint8_t, 3>& serial);
    // The main window, an account made in the wizard with `panelType` picked, and the window set
    // to open it through the real plug-in.
    void StartWindowWithWizardAccount(const QString& panelType, const std::string& code,
                                      const std::string& name);
    int64_t CreateAccountInTheWizard(const QString& panelType, const std::string& code,
                                     const std::string& name);
    void OpenAndConnect();
    // Disconnects, closes the account (the save question answered yes) and opens it again.
    void CloseAndReopen();
    // A send as the tool bar starts it: the overwrite question answered yes, no other box.
    void SendToThePanel(bool partial);

    // The access-control pages exist, greyed.
    void ExpectAccessButtonsGreyed();
    // Shows each page and makes its change; adds to `expected` the bytes that differ from
    // `before` afterwards. A change without bytes is checked by its test.
    void MakeChanges(const std::vector<RoadChange>& changes, const std::vector<uint8_t>& before,
                     std::map<std::size_t, uint8_t>& expected);

    std::size_t SerialAddress() const { return AddressOf(196, 0); }
    std::size_t AddressOf(int32_t location, int32_t index) const {
        return std::size_t(layout_.AddressOf(location, index));
    }
    std::vector<uint8_t> PanelImage();
    // Address and value of every byte the panel holds differently from `before`.
    std::map<std::size_t, uint8_t> PanelChangesSince(const std::vector<uint8_t>& before);
    void SetPanelSerial(const std::array<uint8_t, 3>& serial);
    std::array<uint8_t, 3> PanelSerial();
    // The plug-in's working image and the serial number in it, as the receive left it.
    std::vector<uint8_t> AccountImage();
    std::array<uint8_t, 3> AccountSerial();
    std::vector<uint8_t> DorvoBlock();
    // Every enrolled door interface holds `card` alone.
    void ExpectEnrolledDoorsHoldOnly(const panelsim::CardRecord& card);

    const std::string model_;
    const std::string version_;
    const corvane::testing::LayoutImage layout_;
    int64_t seq_ = 0;
};

}  // namespace corvane::app::testing
