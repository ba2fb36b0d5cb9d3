/*
 * Gives a test a plug-in bound to its own copy of the fixture database, so nothing a test stores
 * reaches the generated file. The constructor copies the database, loads the layout rows and binds
 * the module; Initialise then builds the buffers and hands the plug-in one record of pointers to
 * them. Those pointers refer to members of the host, so the buffers must keep their place and size
 * while the GUI is open. Tests read results back through the Current functions, which ask the
 * plug-in, not the host's buffers. Teardown runs in a fixed order, from the GUI down to the
 * temporary folder.
 */
#include "tests/host/pluginhost.h"

#include <QApplication>
#include <QMetaObject>
#include <QPushButton>
#include <algorithm>
#include <cstdlib>
#include <random>
#include <stdexcept>

#include "database/qfieldtext.h"

namespace corvane::testhost {

namespace {

// Block lengths as reported in the record. The host's buffers are one byte longer, while the
// snapshots taken from the plug-in have exactly these sizes.
constexpr int32_t kDorvoBlockLength = 5352;
constexpr int32_t kSkyra2BlockLength = 2113;

// Two random numbers go into the name so that hosts running side by side do not share a folder.
// The caller has to remove it.
std::filesystem::path TemporaryFolder() {
    std::random_device random;
    const auto folder = std::filesystem::temp_directory_path() /
                        ("corvane-host-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(folder);
    return folder;
}

// Compares start addresses and ignores how wide a row is. No rows give 0, from which Initialise
// makes an image length of 1.
int32_t HighestAddress(const std::vector<PanelConfig>& rows) {
    int32_t highest = 0;
    for (const PanelConfig& row : rows) {
        highest = std::max<int32_t>(highest, int32_t(row.EEPROM_Address));
    }
    return highest;
}

}  // namespace

std::filesystem::path BinFolder() {
    // A variable that is set but empty counts as not set, so the folder compiled into the build is
    // used.
    if (const char* folder = std::getenv("CORVANE_BIN_DIR"); folder != nullptr && *folder != 0) {
        return folder;
    }
    return CORVANE_HOST_BIN_DIR;
}

PluginHost::PluginHost(HostAccount account) : account_(std::move(account)) {
    folder_ = TemporaryFolder();
    const auto databasePath = folder_ / database::kClientDatabaseFileName;
    std::filesystem::copy_file(BinFolder() / database::kClientDatabaseFileName, databasePath);
    database_ =
        std::make_unique<database::ClientDatabase>(database::ClientDatabase::Open(databasePath));
    sqlite3* handle = database_->Handle();
    // This handler and the four below work on the raw handle that database_ owns, so the database
    // must outlive them.
    layout_ = std::make_unique<database::CPanelConfigHandler>(handle);
    if (layout_->SelectByModelAndVersion(account_.model.c_str(), account_.firmware.c_str()) < 1) {
        throw std::runtime_error("The fixture database has no layout for " + account_.model + " " +
                                 account_.firmware);
    }
    // Drops the rows from memory, not from the database copy. It happens before Initialise, so a
    // length derived from the highest address no longer counts them.
    std::erase_if(layout_->Records, [this](const PanelConfig& row) {
        return std::find(account_.locationsWithoutRows.begin(), account_.locationsWithoutRows.end(),
                         row.Number) != account_.locationsWithoutRows.end();
    });
    accounts_ = std::make_unique<database::CAccountHandler>(handle);
    levels_ = std::make_unique<database::CDorvoLevelHandler>(handle);
    cards_ = std::make_unique<database::CDorvoCardHandler>(handle);
    doors_ = std::make_unique<database::CDorvoDoorHandler>(handle);
    common::MakeStandardFormatSettings(formats_);
    panel_ = std::make_unique<QWidget>();
    panel_->setObjectName(QStringLiteral("HostPanel"));
    panel_->resize(900, 640);
    plugin_ = std::make_unique<GUIWrapper::CGUIWrapper>(account_.moduleTag, false);
}

PluginHost::~PluginHost() {
    // An exception leaving a destructor would end the whole test program.
    try {
        Close();
    } catch (const std::exception&) {
        // the test has failed already
    }
    // Left to the member order, plugin_ would be destroyed before panel_. Resetting by hand keeps
    // the plug-in object alive while widgets under the panel are destroyed, and closes the
    // database before its folder is removed.
    panel_.reset();
    plugin_.reset();
    accounts_.reset();
    levels_.reset();
    cards_.reset();
    doors_.reset();
    layout_.reset();
    database_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

uint8_t PluginHost::Initialise() {
    const int32_t length =
        account_.imageLength > 0 ? account_.imageLength : HighestAddress(layout_->Records) + 1;
    // One byte more than the record reports. With imageLength 700 the buffer has 701 bytes, and a
    // longer initialImage is cut to fit by the copy below.
    image_.assign(std::size_t(length) + 1, 0);
    std::copy_n(account_.initialImage.begin(),
                std::min(account_.initialImage.size(), image_.size()), image_.begin());
    dorvoBlock_.assign(kDorvoBlockLength + 1, 0);
    std::copy_n(account_.initialDorvoBlock.begin(),
                std::min(account_.initialDorvoBlock.size(), dorvoBlock_.size()),
                dorvoBlock_.begin());
    skyra2Block_.assign(kSkyra2BlockLength + 1, 0);
    // Cleared so that a second call does not list the keys twice. The pointers lead into the
    // strings of account_.pageKeys, which must stay unchanged while the record is in use.
    pageKeyPointers_.clear();
    for (const std::u16string& key : account_.pageKeys) {
        pageKeyPointers_.push_back(key.c_str());
    }

    record_ = GUIInitRecord{};
    record_.size = sizeof(GUIInitRecord);
    record_.version = GUI_INIT_RECORD_VERSION;
    record_.application = qobject_cast<QApplication*>(QCoreApplication::instance());
    record_.owner = panel_.get();
    record_.parent = panel_.get();
    record_.image = image_.data();
    record_.dorvoBlock = dorvoBlock_.data();
    record_.skyra2Block = skyra2Block_.data();
    record_.imageLength = length;
    record_.dorvoBlockLength = kDorvoBlockLength;
    record_.skyra2BlockLength = kSkyra2BlockLength;
    record_.panelConfigRows = &layout_->Records;
    record_.accountHandler = accounts_.get();
    record_.dorvoLevelHandler = levels_.get();
    // For a module without this support both pointers stay null from the fresh record above.
    if (plugin_->SupportsDorvoControl() != 0) {
        record_.dorvoCardHandler = cards_.get();
        record_.dorvoDoorHandler = doors_.get();
    }
    accountRecord_.isBackwardCompatible = account_.backwardCompatible ? 1 : 0;
    // The account's firmware text, as the program hands it: the V40 factory cuts by it.
    database::SetFieldQString(accountRecord_.Firmware, QString::fromStdString(account_.firmware));
    record_.account = &accountRecord_;
    record_.pageKeys = pageKeyPointers_.data();
    record_.pageKeyCount = int32_t(pageKeyPointers_.size());
    record_.panelName = account_.panelName.c_str();
    record_.formatSettings = &formats_;

    plugin_->InitialiseGUI(&record_);
    // Set after the call, so an InitialiseGUI that throws leaves Close with nothing to do.
    initialised_ = true;
    return GUI_INIT_DONE;
}

void PluginHost::Close() {
    if (initialised_) {
        // Cleared before the call: if CloseGUI throws, the destructor does not call it a second
        // time.
        initialised_ = false;
        plugin_->CloseGUI();
    }
}

QCheckBox* PluginHost::SectionBox(const char* section, const char* pageButton) {
    const QString name = QStringLiteral("chkUpdate%1Tab").arg(QLatin1String(section));
    auto* box = panel_->findChild<QCheckBox*>(name);
    auto* column = panel_->findChild<QWidget*>(QStringLiteral("panelButton"));
    // A box that is already built is returned without pressing a button. Without the button column
    // there is nothing to press, and the answer is null.
    if (box != nullptr || column == nullptr) {
        return box;
    }
    // findChildren returns a finished list, so widgets created by a click do not disturb the loop.
    for (auto* button : column->findChildren<QPushButton*>()) {
        if (pageButton != nullptr && button->objectName() != QLatin1String(pageButton)) {
            continue;
        }
        // The click signal itself: a button without its right still has a page behind it.
        QMetaObject::invokeMethod(button, "clicked");
        if ((box = panel_->findChild<QCheckBox*>(name)) != nullptr) {
            return box;
        }
    }
    return nullptr;
}

std::vector<uint8_t> PluginHost::CurrentImage(int32_t length) {
    // Starts at zero, so a byte the plug-in does not write reads as 0.
    std::vector<uint8_t> image(std::size_t(length), 0);
    plugin_->GetCurrentData(image.data(), length);
    return image;
}

std::vector<uint8_t> PluginHost::CurrentDorvoBlock() {
    std::vector<uint8_t> block(kDorvoBlockLength, 0);
    plugin_->GetCurrentDorvoData(block.data());
    return block;
}

std::vector<uint8_t> PluginHost::CurrentSkyra2Block() {
    std::vector<uint8_t> block(kSkyra2BlockLength, 0);
    plugin_->GetCurrentSkyra2Data(block.data());
    return block;
}

// Unlike the constructor, this neither checks the number of rows found nor leaves out
// locationsWithoutRows.
std::vector<PanelConfig> FixtureRows(const std::string& model, const std::string& firmware) {
    const auto folder = TemporaryFolder();
    const auto path = folder / database::kClientDatabaseFileName;
    std::filesystem::copy_file(BinFolder() / database::kClientDatabaseFileName, path);
    std::vector<PanelConfig> rows;
    {
        // The inner scope closes the database before its folder is removed; the rows are copied
        // out because Records belongs to the handler.
        database::ClientDatabase database = database::ClientDatabase::Open(path);
        database::CPanelConfigHandler layout(database.Handle());
        layout.SelectByModelAndVersion(model.c_str(), firmware.c_str());
        rows = layout.Records;
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return rows;
}

void ClearSettingsPageLocations(std::vector<uint8_t>& image, const std::vector<PanelConfig>& rows) {
    const auto normalised = [](int32_t n) {
        return n == 9 || (n >= 14 && n <= 22) || (n >= 25 && n <= 33) || n == 35 ||
               (n >= 40 && n <= 56) || (n >= 240 && n <= 258) || n == 931;
    };
    for (const PanelConfig& row : rows) {
        if (!normalised(row.Number)) {
            continue;
        }
        // Whole bytes, at least one: 24 bits clear 3 bytes, and 4 bits give 0, raised to 1, so the
        // full byte is cleared even if another row shares it.
        const int32_t bytes = std::max<int32_t>(1, row.EEPROM_BitCount / 8);
        for (int32_t i = 0; i < bytes; ++i) {
            const std::size_t address = std::size_t(row.EEPROM_Address) + std::size_t(i);
            // Rows may reach past a short image: 3 bytes from address 698 of a 700-byte image
            // clear 698 and 699.
            if (address < image.size()) {
                image[address] = 0;
            }
        }
    }
}

}  // namespace corvane::testhost
