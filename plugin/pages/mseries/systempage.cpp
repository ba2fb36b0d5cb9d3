/*
 * Runs one system configuration form for several models, with the differences taken from a
 * SystemDesign. The constructor applies the form variant, wires the controls that affect each
 * other and resolves the step table; Store and Load then run that table. Its rules move a
 * location's bytes to or from controls where a plain binding is not enough, and the context's
 * direction tells them which way. Qt's clicked signal does not fire when code sets a box, so the
 * load rules set dependent controls themselves. Only the hardware reset byte is remembered between
 * a load and a store.
 */
#include "plugin/pages/mseries/systempage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <QSpinBox>
#include <algorithm>

#include "plugin/pages/kit/mseriesbindings.h"
#include "plugin/pages/mseries/systemcodecs.h"

namespace corvane::plugin::pages::mseries {

namespace {

// The ring count also carries the fax defeat setting: 15 means on. Unticking the box moves the
// count to 14, the nearest value that reads as off.
constexpr int32_t kFaxDefeatRings = 15;
constexpr int32_t kNoFaxDefeatRings = 14;

bool Loading(const pagekit::StepContext& context) {
    return context.direction == pagekit::Direction::Load;
}

}  // namespace

TfrmSystemConfiguration::TfrmSystemConfiguration(const PageArguments& arguments,
                                                 const SystemDesign& design,
                                                 std::vector<pagekit::SectionDecl> sections,
                                                 const FormVariant& variant)
    : MSeriesPage(arguments, design.controls, design.form, std::move(sections)), design_(design) {
    setObjectName(QStringLiteral("frmSystemConfiguration"));
    // Applied before the wiring, so that the null checks below see the form without the controls
    // the variant removes.
    ApplyVariant(this, variant);
    for (auto* label : findChildren<QLabel*>(QRegularExpression(QStringLiteral("^lblStayArm")))) {
        label->setWordWrap(true);
    }
    if (design_.entryExitDelayRule) {
        connect(Control<QCheckBox>("chkEntryExitDelayEnabled"), &QCheckBox::clicked, this,
                [this] { EntryExitDelayRule(); });
    }
    for (const SystemGate& gate : design_.gates) {
        auto* box = Control<QCheckBox>(gate.box);
        for (const char* name : gate.changed) {
            // An unused slot must be an empty string, not null, because the name is dereferenced
            // before the lookup.
            if (auto* control = *name != '\0' ? Control<QWidget>(name) : nullptr) {
                // toggled also fires when a load sets the box, while clicked fires only on user
                // action. Controls of a clicked gate that must follow a load belong in `loaded`,
                // which GatesRule handles.
                if (gate.toggled) {
                    connect(box, &QCheckBox::toggled, control, &QWidget::setEnabled);
                } else {
                    connect(box, &QCheckBox::clicked, control, &QWidget::setEnabled);
                }
            }
        }
    }
    if (design_.keepUnknownReset) {
        // Once the box changes, its state replaces the kept byte and the next store writes the
        // design's on or off value.
        connect(Control<QCheckBox>("chkEnableHardwareReset"), &QCheckBox::toggled, this,
                [this] { unshownReset_.reset(); });
    }
    auto* rings = Control<QSpinBox>("spnRingsBeforeAns");
    auto* faxDefeat = Control<QCheckBox>("chkEnableFaxDefeat");
    if (rings != nullptr && faxDefeat != nullptr) {
        // The two connections do not loop, because setChecked does not emit clicked. Changing the
        // rings from 15 to 10 unticks the box and leaves the count at 10 instead of forcing it to
        // 14.
        connect(faxDefeat, &QCheckBox::clicked, rings,
                [rings](bool on) { rings->setValue(on ? kFaxDefeatRings : kNoFaxDefeatRings); });
        connect(rings, &QSpinBox::valueChanged, faxDefeat,
                [faxDefeat](int value) { faxDefeat->setChecked(value == kFaxDefeatRings); });
    }
    steps_ = ResolveTable(design_.steps);
}

void TfrmSystemConfiguration::Store() {
    pagekit::StoreSteps(steps_.store, Access(), -1);
}

void TfrmSystemConfiguration::Load() {
    pagekit::LoadSteps(steps_.load, Access(), -1);
}

// A box missing from the form counts as unticked, so rules that build a byte from several boxes
// write its bit as 0.
bool TfrmSystemConfiguration::Ticked(const char* box) const {
    const auto* control = Control<QCheckBox>(box);
    return control != nullptr && control->isChecked();
}

void TfrmSystemConfiguration::EntryExitDelayRule() {
    const bool on = Ticked("chkEntryExitDelayEnabled");
    for (const char* name : {"chkEntryExitZoneClear", "chkFollowerZoneClear"}) {
        auto* box = Control<QCheckBox>(name);
        // Ticks are forced only while the delay is off. Turning the delay on again enables both
        // boxes but leaves them ticked, since their earlier state is not kept.
        if (!on) {
            box->setChecked(true);
        }
        box->setEnabled(on);
    }
}

void TfrmSystemConfiguration::EntryExitLetterRule(pagekit::LocationBuffer& buffer,
                                                  const pagekit::StepContext& context) {
    if (!Loading(context)) {
        buffer.bytes[0] =
            EncodeEntryExit({Ticked("chkEntryExitDelayEnabled"), Ticked("chkEntryExitZoneClear"),
                             Ticked("chkFollowerZoneClear")});
        return;
    }
    const EntryExitOptions options = DecodeEntryExit(buffer.bytes[0]);
    Control<QCheckBox>("chkEntryExitDelayEnabled")->setChecked(options.delay);
    Control<QCheckBox>("chkEntryExitZoneClear")->setChecked(options.entryExitZonesClear);
    Control<QCheckBox>("chkFollowerZoneClear")->setChecked(options.followerZonesClear);
}

void TfrmSystemConfiguration::EntryExitValueRule(pagekit::LocationBuffer& buffer,
                                                 const pagekit::StepContext& context) {
    // The delay is bit 3; bit 2 reads as set for the clear options.
    constexpr int32_t kDelayOn = 8;
    if (!Loading(context)) {
        buffer.bytes[0] = uint8_t(Ticked("chkEntryExitDelayEnabled")
                                      ? kDelayOn + (Ticked("chkEntryExitZoneClear") ? 1 : 0) +
                                            (Ticked("chkFollowerZoneClear") ? 2 : 0)
                                      : 0);
        return;
    }
    const int32_t value = buffer.bytes[0];
    // Setting bit 2 first lets one comparison cover both forms of a value: 9 and 13 both become 13
    // (entry/exit zones), 10 and 14 become 14 (follower zones), 11 and 15 become 15 (both).
    const int32_t withBit2 = value | 4;
    Control<QCheckBox>("chkEntryExitDelayEnabled")->setChecked(value >= kDelayOn);
    Control<QCheckBox>("chkEntryExitZoneClear")
        ->setChecked(value >= kDelayOn && (withBit2 == 13 || withBit2 == 15));
    Control<QCheckBox>("chkFollowerZoneClear")
        ->setChecked(value >= kDelayOn && (withBit2 == 14 || withBit2 == 15));
    // Loading does not emit clicked, so the rule is run by hand. With the delay off it ticks both
    // clear boxes, whatever was just decoded; a store still writes 0, as the delay decides first.
    if (design_.entryExitDelayRule) {
        EntryExitDelayRule();
    }
}

void TfrmSystemConfiguration::ResetRule(pagekit::LocationBuffer& buffer,
                                        const pagekit::StepContext& context) {
    uint8_t& byte = buffer.bytes[0];
    if (!Loading(context)) {
        // While an unrecognised byte is kept, the buffer is left as it was read, so a store does
        // not replace that byte with a guess from the box.
        if (!unshownReset_) {
            byte = Ticked("chkEnableHardwareReset") ? design_.resetOn : design_.resetOff;
        }
        return;
    }
    // Any other byte leaves the box as it was.
    if (byte == design_.resetOn || byte == design_.resetOff) {
        Control<QCheckBox>("chkEnableHardwareReset")->setChecked(byte == design_.resetOn);
        // Cleared explicitly because toggled does not fire when the box already has the loaded
        // state, and a byte kept from an earlier load would then block the next store.
        unshownReset_.reset();
    } else if (design_.keepUnknownReset) {
        unshownReset_ = byte;
    }
}

void TfrmSystemConfiguration::FaxDefeatRule(pagekit::LocationBuffer& buffer,
                                            const pagekit::StepContext& context) {
    auto* faxDefeat = Control<QCheckBox>("chkEnableFaxDefeat");
    // The box is set directly, since valueChanged stays silent when the loaded count equals the
    // one already shown. Nothing is done on a store: the ring count itself holds the setting.
    if (Loading(context) && faxDefeat != nullptr) {
        faxDefeat->setChecked(ReadByteDigits(buffer, 0, 1, design_.digit).front() ==
                              kFaxDefeatRings);
    }
}

// Stores 0 whatever was read, and shows nothing on a load.
void TfrmSystemConfiguration::ClearedRule(pagekit::LocationBuffer& buffer,
                                          const pagekit::StepContext& context) {
    if (!Loading(context)) {
        buffer.bytes[0] = 0;
    }
}

void TfrmSystemConfiguration::BuzzerRule(pagekit::LocationBuffer& buffer,
                                         const pagekit::StepContext& context) {
    auto* list = Control<QComboBox>("cbxKeypadBuzzerOptions");
    // Any nonzero byte loads as item 1. On a store, a list with no selection (index -1) leaves the
    // byte alone.
    if (Loading(context)) {
        list->setCurrentIndex(buffer.bytes[0] != 0 ? 1 : 0);
    } else if (list->currentIndex() >= 0) {
        buffer.bytes[0] = uint8_t(list->currentIndex());
    }
}

void TfrmSystemConfiguration::AutoTestDelayRule(pagekit::LocationBuffer& buffer,
                                                const pagekit::StepContext& context) {
    // A value without its code shows as the last item.
    const std::span<const int32_t> codes = design_.autoTestDelayCodes;
    auto* list = Control<QComboBox>("cbxAutoTestDelay");
    if (Loading(context)) {
        // The list index is a position in the codes, not the value. With codes 1, 7 and 30, say,
        // byte 7 selects item 1, while byte 9 selects item 2 and a later store writes 30. With no
        // codes the index becomes -1, and the store then leaves the byte alone.
        const auto code = std::find(codes.begin(), codes.end(), int32_t(buffer.bytes[0]));
        list->setCurrentIndex(code != codes.end() ? int32_t(code - codes.begin())
                                                  : int32_t(codes.size()) - 1);
    } else if (const int32_t item = list->currentIndex();
               item >= 0 && item < int32_t(codes.size())) {
        buffer.bytes[0] = uint8_t(codes[size_t(item)]);
    }
}

// Reads the boxes as they stand, so its step must come after those that load the gate boxes; run
// earlier, it would enable controls by the previous state.
void TfrmSystemConfiguration::GatesRule(pagekit::LocationBuffer&,
                                        const pagekit::StepContext& context) {
    if (!Loading(context)) {
        return;
    }
    for (const SystemGate& gate : design_.gates) {
        const bool on = Ticked(gate.box);
        for (const char* name : gate.loaded) {
            if (auto* control = *name != '\0' ? Control<QWidget>(name) : nullptr) {
                control->setEnabled(on);
            }
        }
    }
}

void TfrmSystemConfiguration::AutoArmRule(pagekit::LocationBuffer& buffer,
                                          const pagekit::StepContext& context) {
    if (!Loading(context)) {
        // Off is stored in the time's own four digits, overwriting what the buffer held. With the
        // box ticked, the rule leaves the buffer as it is.
        if (!Ticked("chkEnableAutoArm")) {
            const std::vector<int32_t> off(4, design_.autoArmOff);
            WriteByteDigits(buffer, 0, off, design_.digit);
        }
        return;
    }
    // Digits that give no valid time mean off. A time of 00:00 is off only where the design has
    // `midnightIsOff`; elsewhere it is a real arming time.
    const auto time = ReadTimeDigits(buffer, 0, design_.digit);
    const bool on =
        time.has_value() && !(design_.midnightIsOff && *time == pagekit::ClockTime{0, 0});
    Control<QCheckBox>("chkEnableAutoArm")->setChecked(on);
    // Called after the box is set, so the gates follow the new state. It refreshes every gate of
    // the design, not just the auto-arm one.
    GatesRule(buffer, context);
}

}  // namespace corvane::plugin::pages::mseries
