// A test host for GUI plug-ins: loads a plug-in through CGUIWrapper exactly as the main program
// does, fills its GUIInitRecord from a fixture database (a copy of the generated Corvane2.db) and
// gives it a host panel on the offscreen platform. GUI thread only.
#pragma once

#include <QCheckBox>
#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "abi/guiplugin.h"
#include "binding/guiwrapper.h"
#include "common/core/formatsettings.h"
#include "database/accounthandler.h"
#include "database/clientdatabase.h"
#include "database/dorvocardhandler.h"
#include "database/dorvodoorhandler.h"
#include "database/dorvolevelhandler.h"
#include "database/panelconfighandler.h"

namespace corvane::testhost {

// The folder the build puts the program, its modules and the generated database in.
std::filesystem::path BinFolder();

struct HostAccount {
    std::string moduleTag = "V90280";  // loads GUIV90280
    std::u16string panelName = u"V90";
    std::string model = "V90";  // Panels.Name of the layout rows
    std::string firmware = "2.80";
    // Bytes of the host's image; 0 takes the highest layout address + 1, as the program does.
    int32_t imageLength = 0;
    // The host's stored image bytes, from address 0; the rest of the image is zero.
    std::vector<uint8_t> initialImage;
    std::vector<uint8_t> initialDorvoBlock;     // likewise for the access-control block
    std::vector<int32_t> locationsWithoutRows;  // left out of the layout the plug-in gets
    bool backwardCompatible = false;            // the account record's isBackwardCompatible
    std::vector<std::u16string> pageKeys = {u"AM_SYSSET",  u"AM_ZONES",   u"AM_PARTITIONS",
                                            u"AM_KEYPADS", u"AM_OUTPUTS", u"AM_USERS",
                                            u"AM_COMMS",   u"AM_REPORTS", u"AM_ACCESSSET"};
};

class PluginHost {
public:
    // Copies the fixture database into a temporary folder, loads the account's layout rows and
    // binds the plug-in; throws when any of it fails.
    explicit PluginHost(HostAccount account = {});
    // Closes the plug-in's GUI (when initialised) and frees the host panel.
    ~PluginHost();
    PluginHost(const PluginHost&) = delete;
    PluginHost& operator=(const PluginHost&) = delete;

    // Fills the record and calls InitialiseGUI; answers its result.
    uint8_t Initialise();
    void Close();

    GUIWrapper::CGUIWrapper& Plugin() { return *plugin_; }
    QWidget& Panel() { return *panel_; }
    GUIInitRecord& Record() { return record_; }
    std::vector<uint8_t>& Image() { return image_; }
    std::vector<uint8_t>& DorvoBlock() { return dorvoBlock_; }
    std::vector<uint8_t>& Skyra2Block() { return skyra2Block_; }
    const std::vector<PanelConfig>& Rows() const { return layout_->Records; }

    // The partial-transfer box "chkUpdate<section>Tab". A page is built when first shown, so the
    // page buttons are pressed in turn, whatever the rights, until a page brought the box; null
    // when none has it. `pageButton`, when given, is the one button pressed: no other page is
    // built.
    QCheckBox* SectionBox(const char* section, const char* pageButton = nullptr);

    // The plug-in's current image (GetCurrentData) of `length` bytes.
    std::vector<uint8_t> CurrentImage(int32_t length);
    std::vector<uint8_t> CurrentDorvoBlock();
    std::vector<uint8_t> CurrentSkyra2Block();

private:
    HostAccount account_;
    std::filesystem::path folder_;
    std::unique_ptr<database::ClientDatabase> database_;
    std::unique_ptr<database::CPanelConfigHandler> layout_;
    std::unique_ptr<database::CAccountHandler> accounts_;
    std::unique_ptr<database::CDorvoLevelHandler> levels_;
    std::unique_ptr<database::CDorvoCardHandler> cards_;
    std::unique_ptr<database::CDorvoDoorHandler> doors_;
    Account accountRecord_{};
    common::FormatSettings formats_;
    std::vector<uint8_t> image_;
    std::vector<uint8_t> dorvoBlock_;
    std::vector<uint8_t> skyra2Block_;
    std::vector<const char16_t*> pageKeyPointers_;
    GUIInitRecord record_{};
    std::unique_ptr<QWidget> panel_;
    std::unique_ptr<GUIWrapper::CGUIWrapper> plugin_;
    bool initialised_ = false;
};

// The layout rows the fixture database holds for a model and firmware version.
std::vector<PanelConfig> FixtureRows(const std::string& model, const std::string& firmware);

// Zeroes the bytes of the keypad, communications and system configuration locations in `image`.
// Those pages write some stored values back in their own form (bits no control owns cleared,
// telephone codes without a character dropped, joined numbers with dual reporting resolved), so a
// patterned image meant to travel unchanged through a store holds zeros there.
void ClearSettingsPageLocations(std::vector<uint8_t>& image, const std::vector<PanelConfig>& rows);

}  // namespace corvane::testhost
