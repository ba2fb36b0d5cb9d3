/*
 * Copies the settings of the nine switches between the rows of three group boxes and the image in
 * memory. Store and Load walk the same rows and addresses in opposite directions, and both ask
 * Holds before touching a field. Store changes the caller's image at once, so the image must
 * outlive this object.
 */
#include "plugin/pages/outputs/outputswitcharea.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <span>

#include "plugin/pages/outputs/outputbindings.h"
#include "plugin/pages/outputs/outputrules.h"
#include "plugin/pages/outputs/outputtables.h"

namespace corvane::plugin::pages::outputs {

namespace {

constexpr const char* kSwitchMappingGroup = "grpSwitchToPGMMapping";
constexpr const char* kSwitchFunctionGroup = "grpSwitchFunction";
constexpr const char* kSwitchNameGroup = "grpSwitchName";

}  // namespace

// Tests the first switch byte only; the loops check every later field themselves.
bool SwitchArea::InImage() const {
    return Holds(SwitchByteAddress(0), 1);
}

// The sum is made in 64 bits so that a high address cannot wrap round. With an image of 100 bytes,
// 8 bytes at address 92 fit and at 93 do not.
bool SwitchArea::Holds(int32_t address, int32_t length) const {
    return image_ != nullptr && address >= 0 && int64_t(address) + length <= int64_t(imageLength_);
}

// The QPointer turns null once the page is destroyed, and the result is then null too.
QWidget* SwitchArea::Group(const char* name) const {
    return page_ != nullptr ? page_->findChild<QGroupBox*>(QLatin1String(name)) : nullptr;
}

void SwitchArea::Store() const {
    QWidget* mapping = Group(kSwitchMappingGroup);
    QWidget* function = Group(kSwitchFunctionGroup);
    QWidget* names = Group(kSwitchNameGroup);
    for (int32_t s = 0; s < kSwitchCount; ++s) {
        if (Holds(SwitchByteAddress(s), 1)) {
            const auto* output = RowControl<QComboBox>(mapping, s);
            const auto* kind = RowControl<QComboBox>(function, s);
            uint8_t& stored = image_[SwitchByteAddress(s)];
            // The old byte goes in with both list positions. A missing list counts as -1, the same
            // value Qt gives for a list without a selection.
            stored = StoredSwitch(stored, output != nullptr ? output->currentIndex() : -1,
                                  kind != nullptr ? kind->currentIndex() : -1);
        }
        auto* edit = RowControl<QLineEdit>(names, s);
        // The name is checked apart from the byte, as one may lie inside the image and the other
        // past it.
        if (edit != nullptr && Holds(SwitchNameAddress(s), kSwitchNameLength)) {
            StoreSwitchName(std::span<uint8_t>(image_ + SwitchNameAddress(s), kSwitchNameLength),
                            edit->text());
        }
    }
}

void SwitchArea::Load() const {
    QWidget* mapping = Group(kSwitchMappingGroup);
    QWidget* function = Group(kSwitchFunctionGroup);
    QWidget* names = Group(kSwitchNameGroup);
    for (int32_t s = 0; s < kSwitchCount; ++s) {
        if (Holds(SwitchByteAddress(s), 1)) {
            // One byte carries both choices, so it is decoded once for the two lists.
            const SwitchSetting setting = DecodeSwitch(image_[SwitchByteAddress(s)]);
            SelectListPosition(RowControl<QComboBox>(mapping, s), setting.mapping);
            SelectListPosition(RowControl<QComboBox>(function, s), setting.function);
        }
        auto* edit = RowControl<QLineEdit>(names, s);
        if (edit != nullptr && Holds(SwitchNameAddress(s), kSwitchNameLength)) {
            edit->setText(DecodeSwitchName(
                std::span<const uint8_t>(image_ + SwitchNameAddress(s), kSwitchNameLength)));
        }
    }
}

}  // namespace corvane::plugin::pages::outputs
