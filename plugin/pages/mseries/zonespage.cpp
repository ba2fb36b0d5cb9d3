/*
 * Moves the selected zone's settings, and the timers shared by the zones, between the form and the
 * panel's locations. The constructor wires the controls and resolves the design's step table once;
 * Store and Load then run those steps for the zone shown in the tree. The rule methods, called
 * with a direction, cover what a plain binding cannot: the type list, the options a type rules
 * out, the wireless serial and the enabled states. A type the list cannot show is held in
 * unshownType_ from a load to the next store.
 */
#include "plugin/pages/mseries/zonespage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTreeWidget>
#include <algorithm>

#include "common/gui/messageboxflags.h"
#include "common/gui/messageboxsingleton.h"
#include "plugin/core/pagekit/digitcodecs.h"
#include "plugin/pages/kit/mseriesbindings.h"
#include "plugin/pages/kit/pageforms.h"

namespace corvane::plugin::pages::mseries {

namespace {

// Bounds the shown item, the resolved steps and the search for a duplicate serial, so the three
// must agree.
constexpr int32_t kZoneCount = 8;

}  // namespace

// The design is kept by reference and must outlive the page.
TfrmZones::TfrmZones(const PageArguments& arguments, const ZonesDesign& design,
                     std::vector<pagekit::SectionDecl> sections)
    : MSeriesPage(arguments, design.controls, design.form, std::move(sections)), design_(design) {
    setObjectName(QStringLiteral("frmZones"));
    // Zero digits means the model has no serials. The pattern also accepts fewer digits and an
    // empty text, so WirelessRule pads before it compares.
    if (design_.serialDigits > 0) {
        auto* serial = Control<QLineEdit>("txtSerialNumber");
        serial->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(design_.serialDigits)), serial));
    }
    if (!design_.itemsWithoutProfiles.empty()) {
        // activated comes only from a pick by the user, not from setCurrentIndex;
        // ZoneTypeOptionsRule covers the load.
        connect(Control<QComboBox>("cbxZoneType"), &QComboBox::activated, this,
                [this] { UpdateZoneTypeOptions(); });
    }
    for (const ZoneGate& gate : design_.gates) {
        auto* box = Control<QCheckBox>(gate.box);
        if (!gate.count) {
            for (const char* control : gate.controls) {
                // toggled also follows changes made by code, so a load that flips the box moves
                // these controls too.
                connect(box, &QCheckBox::toggled, Control<QWidget>(control), &QWidget::setEnabled);
            }
            continue;
        }
        auto* spin = Control<QSpinBox>(gate.controls[0]);
        auto* label = Control<QWidget>(gate.controls[1]);
        // clicked, unlike toggled, leaves a load alone: a loaded 0 stays 0, while a tick by hand
        // turns 0 into 1 and keeps a count such as 3.
        connect(box, &QCheckBox::clicked, this, [spin, label](bool on) {
            if (on && spin->value() == 0) {
                spin->setValue(1);
            }
            spin->setEnabled(on);
            label->setEnabled(on);
        });
    }
    // A change of item drops the kept type byte, so ZoneTypeRule must keep a byte only after it
    // has set the index.
    unshownType_.ForgetOn(Control<QComboBox>("cbxZoneType"), &QComboBox::currentIndexChanged);
    BindTree("lvwZones", "btnPreviousZone", "btnNextZone");
    steps_ = ResolveTable(design_.steps, 0, kZoneCount);
}

// Gives -1 when no zone is shown or the item lies past the eighth.
int32_t TfrmZones::ShownItem() const {
    const int32_t item = Shown(Control<QTreeWidget>("lvwZones"));
    return item >= 0 && item < kZoneCount ? item : -1;
}

// The item must exist in the tree; it is not checked here.
QString TfrmZones::ZoneName(int32_t item) const {
    return Control<QTreeWidget>("lvwZones")->topLevelItem(item)->text(0);
}

void TfrmZones::Store() {
    pagekit::StoreSteps(steps_.store, Access(), ShownItem());
}

void TfrmZones::Load() {
    pagekit::LoadSteps(steps_.load, Access(), ShownItem());
}

// Needed besides the signals: setChecked emits toggled only when the state changes, and the count
// boxes listen to clicks only. The flag picks either the shown zone's gates or those for all
// zones.
void TfrmZones::FollowGates(bool zone) {
    for (const ZoneGate& gate : design_.gates) {
        if (gate.zone != zone) {
            continue;
        }
        const bool on = Control<QCheckBox>(gate.box)->isChecked();
        for (const char* control : gate.controls) {
            Control<QWidget>(control)->setEnabled(on);
        }
    }
}

// Reads from the panel's data, not from the edit. Serials lie one after another: with 8 digits
// each, zone 3 starts 16 locations after the first.
std::string TfrmZones::WirelessSerialText(int32_t zone) {
    pagekit::LocationBuffer buffer =
        pagekit::LocationBuffer::Cleared(pagekit::View::Bytes, design_.serialDigits);
    Access().Read(design_.serialLocation + design_.serialDigits * (zone - 1), buffer);
    return SwappedSerialText(ReadByteDigits(buffer, 0, design_.serialDigits, ByteDigit::Value));
}

// Allowing the options again only enables the controls; a chime or profile cleared earlier does
// not come back.
bool TfrmZones::UpdateZoneTypeOptions() {
    const int32_t type = Control<QComboBox>("cbxZoneType")->currentIndex();
    const bool enabled =
        std::find(design_.itemsWithoutProfiles.begin(), design_.itemsWithoutProfiles.end(), type) ==
        design_.itemsWithoutProfiles.end();
    for (const char* name :
         {"chkChimeZone", "grpChimeZones", "grpHomeProfile1", "grpHomeProfile2"}) {
        Control<QWidget>(name)->setEnabled(enabled);
    }
    if (!enabled) {
        Control<QCheckBox>("chkChimeZone")->setChecked(false);
        for (const char* group : {"grpHomeProfile1", "grpHomeProfile2"}) {
            RadioButtonsOf(Control<QWidget>(group))->button(NoProfile)->setChecked(true);
        }
    }
    return enabled;
}

// A type of 0 means the zone is not in use, so the one byte carries both the check box and the
// list.
void TfrmZones::ZoneTypeRule(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context) {
    auto* enable = Control<QCheckBox>("chkEnableZone");
    auto* types = Control<QComboBox>("cbxZoneType");
    const std::span<const int32_t> codes = design_.typeCodes;
    if (context.direction == pagekit::Direction::Store) {
        const int32_t item = types->currentIndex();
        if (enable->isChecked() && item >= 0 && item < int32_t(codes.size())) {
            // The item's position is not its code: with kZoneTypeCodes, position 8 stores 10.
            WriteByteDigits(buffer, 0, std::array{codes[size_t(item)]}, design_.typeDigit);
        } else if (enable->isChecked() && unshownType_.Held() && !buffer.bytes.empty()) {
            // The byte goes back raw, not through the digit form, so a value the form cannot
            // express survives.
            buffer.bytes[0] = *unshownType_.Held();
        } else if (!enable->isChecked() || !design_.keepTypeWithoutItem) {
            // Not reached by a ticked zone without an item when the design keeps its type; the
            // buffer then stays as read.
            WriteByteDigits(buffer, 0, std::array{0}, design_.typeDigit);
        }
        return;
    }
    const QString name = ZoneName(context.item);
    auto* panel = Control<QWidget>("pnlZoneProperties");
    SetCaption(panel, CaptionAfterDash(Caption(panel), name));
    SetCaption(Control<QWidget>("grpZoneTypeGroupbox"),
               QStringLiteral("%1: Zone Characteristics - %2").arg(context.item + 1).arg(name));
    const int32_t type = ReadByteDigits(buffer, 0, 1, design_.typeDigit).front();
    enable->setChecked(type != 0);
    // Must be explicit: if the new zone has the same item as the last one, no index change fires,
    // and the last zone's byte could be stored into this one.
    unshownType_.Forget();
    // A zone not in use leaves the list as the last zone had it; a type the list does not hold
    // shows no item and is kept.
    if (const auto code = std::find(codes.begin(), codes.end(), type); code != codes.end()) {
        types->setCurrentIndex(int32_t(code - codes.begin()));
    } else if (type != 0 && !buffer.bytes.empty()) {
        // The index goes first, since its change signal would drop a byte kept before it.
        types->setCurrentIndex(-1);
        unshownType_.Keep(buffer.bytes[0]);
    }
    FollowGates(true);
}

// Reads the list's current item, so its step must come after the one that loads the type.
void TfrmZones::ZoneTypeOptionsRule(pagekit::LocationBuffer&, const pagekit::StepContext& context) {
    if (context.direction == pagekit::Direction::Load) {
        UpdateZoneTypeOptions();
    }
}

// The buffer holds the serials of all zones, which lets the store look for duplicates without
// another read. On a store this rule writes nothing but zeros; a serial without a clash leaves the
// buffer as it is.
void TfrmZones::WirelessRule(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context) {
    const int32_t digits = design_.serialDigits;
    const int32_t at = digits * context.item;
    const std::string none(size_t(digits), '0');
    auto* enable = Control<QCheckBox>("chkEnableWireless");
    if (context.direction == pagekit::Direction::Load) {
        SetCaption(Control<QWidget>("grpWirelessOptionsGroupbox"),
                   QStringLiteral("%1: Wireless Options - %2")
                       .arg(context.location + at)
                       .arg(ZoneName(context.item)));
        // There is no stored flag for the box: a serial of all zeros means no wireless device.
        enable->setChecked(
            SwappedSerialText(ReadByteDigits(buffer, at, digits, ByteDigit::Value)) != none);
        FollowGates(true);
        return;
    }
    const std::vector<int32_t> zeros(size_t(digits), 0);
    if (!enable->isChecked()) {
        WriteByteDigits(buffer, at, zeros, ByteDigit::Value);
        return;
    }
    // Padded to the full length, as the stored texts it is compared with have that many digits.
    const std::string serial =
        pagekit::PadWithZeros(Control<QLineEdit>("txtSerialNumber")->text().toStdString(), digits);
    // Several zones may be without a serial, so all zeros is no duplicate.
    if (serial == none) {
        return;
    }
    // The zone's own place is skipped, or its serial would clash with itself. The first match ends
    // the search, so the user sees one box at most.
    for (int32_t other = 0; other < kZoneCount; ++other) {
        const std::string text =
            SwappedSerialText(ReadByteDigits(buffer, digits * other, digits, ByteDigit::Value));
        if (other != context.item && text != none && text == serial) {
            gui::MessageBoxSingleton::Instance().Show(
                QStringLiteral("The serial number entered for the wireless device already exists. "
                               "This serial number will be saved as '00000000'."),
                QStringLiteral("Serial Number Already Exists"), MB_OK);
            WriteByteDigits(buffer, at, zeros, ByteDigit::Value);
            return;
        }
    }
}

// The timer boxes belong to no zone, so they follow their own step and not the zone's rules.
void TfrmZones::TimersRule(pagekit::LocationBuffer&, const pagekit::StepContext& context) {
    if (context.direction == pagekit::Direction::Load) {
        FollowGates(false);
    }
}

}  // namespace corvane::plugin::pages::mseries
