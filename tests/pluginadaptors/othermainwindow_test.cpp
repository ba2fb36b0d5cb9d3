// The GUI manager over a main window of another panel family: it needs nothing of the V-family's
// window, only what the main-window interface offers.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QVBoxLayout>
#include <memory>
#include <string>
#include <vector>

#include "common/platform/clock.h"
#include "plugin/core/adaptors/formadaptor.h"
#include "plugin/core/windows/ipluginmainwindow.h"
#include "tests/plugin/fakeprotocollayer.h"

namespace corvane::plugin {
namespace {

// A bare main window with one page button, one section box and a working image of 8 bytes.
class BareMainWindow : public QWidget, public IPluginMainWindow {
public:
    // The parentheses make nine bytes of 0x5A while ImageLength reports 8, so CopyImageOut never
    // hands out the last one.
    explicit BareMainWindow(QWidget* parent) : QWidget(parent), image_(9, 0x5A) {
        status_.pageButtons = new QFrame(this);
        status_.pageArea = new QFrame(this);
        status_.panel = new QFrame(this);
        // The status, progress, cancel and animation widgets are children of the panel, so hiding
        // or showing it takes them along.
        status_.status = new QLabel(status_.panel);
        status_.progress = new QProgressBar(status_.panel);
        status_.cancel = new QPushButton(status_.panel);
        status_.animation = new CopyAnimation(status_.panel);
        auto* box = new QCheckBox(status_.pageArea);
        // The object name ties the box to its section: the test asks for ZoneTimers, the part
        // between chkUpdate and Tab.
        box->setObjectName(QStringLiteral("chkUpdateZoneTimersTab"));
        auto* button = new QPushButton(status_.pageButtons);
        button->setObjectName(QStringLiteral("btnZones"));
        // Hidden explicitly, so isHidden() is true until the manager shows the panel for a
        // transfer.
        status_.panel->hide();
    }

    QWidget* Window() override { return this; }
    void Setup(std::unique_ptr<IFormFactory>, const QString&) override {}
    // Logs the button's name instead of opening a page, so the test can tell which button was used
    // and when.
    void btnPanelButtonClick(QPushButton* sender) override {
        calls.push_back("open " + sender->objectName().toStdString());
    }
    void LoadAllPagesFromImage() override { calls.push_back("load"); }
    void LoadAllDorvoPagesFromImage() override { calls.push_back("load cards"); }
    void StoreAllPagesToImage() override { calls.push_back("store"); }
    void StoreAllDorvoPagesToImage() override { calls.push_back("store cards"); }
    void CopyImageOut(uint8_t* destination, uint32_t length) const override {
        // At most 8 bytes are copied: a length of 20 still writes 8 and leaves the other 12 bytes
        // of the destination as they were.
        std::copy_n(image_.begin(), std::min<std::size_t>(length, 8), destination);
    }
    void CopyDorvoBlockOut(uint8_t*) const override {}
    void CopySkyra2BlockOut(uint8_t*) const override {}
    void DisablePageButtons() override { status_.pageButtons->setEnabled(false); }
    void ApplyTabRights() override { calls.push_back("rights"); }
    bool Cancelled() const override { return cancelled_; }
    void SetCancelled(bool cancelled) override { cancelled_ = cancelled; }
    // Gives the live buffer, not a copy, so a write through this pointer shows up in later
    // CopyImageOut calls.
    uint8_t* Image() override { return image_.data(); }
    uint32_t ImageLength() const override { return 8; }
    uint8_t* DorvoBlock() override { return nullptr; }
    uint8_t* Skyra2Block() override { return nullptr; }
    IPanelStatusWindow* PanelStatus() const override { return nullptr; }
    const TransferStatusView& TransferStatus() const override { return status_; }

    // Holds the calls in order of arrival. The test compares the whole list, so an extra or
    // swapped call fails as well.
    std::vector<std::string> calls;

private:
    std::vector<uint8_t> image_;
    bool cancelled_ = false;
    TransferStatusView status_;
};

TEST(OtherMainWindow, TheGuiManagerDrivesItThroughTheInterface) {
    QWidget host;
    // The host owns the window as its Qt parent. The manager is declared later and is therefore
    // destroyed first here.
    auto* window = new BareMainWindow(&host);
    ::testing::NiceMock<MockProtocolLayer> protocol;
    platform::ManualClock clock;
    FormAdaptors::FormAdaptor gui(window, QCoreApplication::instance(), &protocol, {}, clock);
    // Rights applied and the first page opened on the way in.
    EXPECT_EQ(window->calls, (std::vector<std::string>{"rights", "open btnZones"}));

    // The window's section box takes part in partial transfers.
    EXPECT_FALSE(gui.IsChecked(u"ZoneTimers"));
    gui.SetAllPartialChecked(true);
    EXPECT_TRUE(gui.IsChecked(u"ZoneTimers"));
    EXPECT_EQ(gui.CountChecked(), 1);

    // Drops the entries logged while the manager was built, leaving only the store and the load to
    // compare.
    window->calls.clear();
    gui.StoreAllPages();
    gui.LoadAllPages();
    EXPECT_EQ(window->calls, (std::vector<std::string>{"store", "load"}));

    gui.ShowTransferStatus("Reading EEPROM Data", 0, 8, true, false);
    EXPECT_FALSE(window->TransferStatus().pageButtons->isEnabled());
    // The host is never shown, so isVisible() would stay false; isHidden() reports the panel's own
    // state.
    EXPECT_FALSE(window->TransferStatus().panel->isHidden());
    EXPECT_EQ(window->TransferStatus().status->text(), QStringLiteral("Reading EEPROM Data"));
    gui.EndTransfer();
    EXPECT_TRUE(window->TransferStatus().pageButtons->isEnabled());
    EXPECT_TRUE(window->TransferStatus().panel->isHidden());

    // Starts at zero so that a match with 0x5A proves the bytes came from the window's image.
    std::vector<uint8_t> copy(8, 0);
    gui.CopyImageOut(copy.data(), 8);
    EXPECT_EQ(copy, std::vector<uint8_t>(8, 0x5A));
    EXPECT_EQ(gui.GetImageLength(), 8);
}

TEST(OtherMainWindow, AManagerOutlivingItsWindowLeavesItAlone) {
    // Held by pointer, unlike in the test above, so that the host can be destroyed while the
    // manager is still alive.
    auto host = std::make_unique<QWidget>();
    auto* window = new BareMainWindow(host.get());
    ::testing::NiceMock<MockProtocolLayer> protocol;
    platform::ManualClock clock;
    FormAdaptors::FormAdaptor gui(window, QCoreApplication::instance(), &protocol, {}, clock);
    host.reset();  // the host's panel goes, and the window with it
    gui.ShowTransferStatus("Reading EEPROM Data", 0, 8, true, false);
    // With the window gone there is no cancel flag to read and no bar to move, and both calls must
    // still return false.
    EXPECT_FALSE(gui.IsCancelled());
    EXPECT_FALSE(gui.ReportProgress("Reading", 4));
}

}  // namespace
}  // namespace corvane::plugin
