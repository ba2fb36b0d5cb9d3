/*
 * Carries a communications page's settings between its controls and their stored locations, as
 * load and store helpers that take the control's name and location. Account codes and telephone
 * numbers go through the code rules, and list choices and dial attempts are stored as digits. It
 * also resets the report codes, which another page shows, so that page is looked up and reloaded
 * after the change.
 */
#include "plugin/m350/m35xcommspage.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

#include "common/gui/messageboxflags.h"
#include "common/gui/messageboxsingleton.h"
#include "plugin/core/windows/mseriesmainwindow.h"
#include "plugin/m350/m35xcoderules.h"

namespace corvane::plugin::m350 {

namespace {

constexpr int32_t kM35xFormatLocation = 47;
// Only shown, not stored, while dialling out is off; ticking the box then starts from 4.
constexpr int32_t kM35xDialAttemptsShownWhenOff = 4;

}  // namespace

M35xCommsPage::M35xCommsPage(const PageArguments& arguments,
                             std::span<const pages::ControlDecl> controls)
    : M35xPage(arguments, PageKind::Communications, controls), owner_(arguments.owner) {}

// A page already held in reportCodes_ is used first. Otherwise the owner's parents are climbed to
// the nearest main window, which is asked for its page. The result can be null, so callers must
// check it.
pages::mseries::ReportCodesPage* M35xCommsPage::ReportCodesPage() const {
    if (reportCodes_ != nullptr) {
        return reportCodes_;
    }
    for (QObject* object = owner_; object != nullptr; object = object->parent()) {
        if (auto* window = qobject_cast<MSeriesMainWindow*>(object)) {
            return dynamic_cast<pages::mseries::ReportCodesPage*>(window->PageOf("btnReportCodes"));
        }
    }
    return nullptr;
}

void M35xCommsPage::ResetReportCodesForContactId() {
    gui::MessageBoxSingleton::Instance().Show(
        QStringLiteral("Reporting Code values have been set to F."),
        QStringLiteral("Reporting Codes Changed"), MB_OK | MB_ICONINFORMATION);
    pages::mseries::ReportCodesPage* reportCodes = ReportCodesPage();
    if (reportCodes != nullptr) {
        reportCodes->SelectFirstNodes();
    }
    PutChars(kM35xFormatLocation, "6");
    // Both ends of the range belong to it, hence the + 1 in the length.
    PutChars(kM35xReportCodesFirst,
             std::string(size_t(kM35xReportCodesLast - kM35xReportCodesFirst + 1), 'F'));
    if (reportCodes != nullptr) {
        // Must follow the writes, or the page would go on showing the codes from before the reset.
        reportCodes->LoadFromImage();
    }
}

void M35xCommsPage::StoreAccountCode(const char* edit, int32_t location) {
    // A short code is completed before anything is written, so its four locations stay whole.
    auto* code = Control<QLineEdit>(edit);
    const std::string padded = PadAccountCode(code->text().toStdString());
    if (code->text().toStdString() != padded) {
        code->setText(QString::fromStdString(padded));
    }
    // The padded text is stored, and the field already shows the same text.
    PutChars(location, padded);
}

void M35xCommsPage::LoadAccountCode(const char* edit, int32_t location) {
    Control<QLineEdit>(edit)->setText(
        QString::fromStdString(TextUpToZero(GetChars(location, kM35xAccountCodeLength))));
}

void M35xCommsPage::StoreTelephone(const char* edit, int32_t location) {
    const auto stored = EncodeTelephone(Control<QLineEdit>(edit)->text().toStdString());
    PutChars(location, std::string(stored.begin(), stored.end()));
}

void M35xCommsPage::LoadTelephone(const char* edit, int32_t location) {
    Control<QLineEdit>(edit)->setText(
        QString::fromStdString(DecodeTelephone(GetChars(location, kM35xTelephoneLength))));
}

void M35xCommsPage::BindPauseButton(const char* button, const char* edit, char pause) {
    auto* number = Control<QLineEdit>(edit);
    connect(Control<QAbstractButton>(button), &QAbstractButton::clicked, this, [number, pause] {
        // The pause goes at the end of the number, wherever the cursor is. A full number is left
        // as it is.
        if (number->text().size() < kM35xTelephoneLength) {
            number->setText(number->text() + QLatin1Char(pause));
        }
        number->setFocus();
        // Moves the cursor to the end without selecting, so the next key typed continues the
        // number.
        number->end(false);
    });
}

void M35xCommsPage::BindDialOut() {
    auto* box = Control<QCheckBox>("chkEnableDialOut");
    auto* spin = Control<QWidget>("spnDialAttempts");
    auto* label = Control<QWidget>("lblDialOutLabel");
    connect(box, &QCheckBox::toggled, this, [spin, label](bool on) {
        spin->setEnabled(on);
        label->setEnabled(on);
    });
}

void M35xCommsPage::StoreDialOut(int32_t location) {
    const bool on = Control<QCheckBox>("chkEnableDialOut")->isChecked();
    // 0 stands for off, so no other location is needed for the check box.
    PutByte(location, on ? Control<QSpinBox>("spnDialAttempts")->value() : 0);
}

void M35xCommsPage::LoadDialOut(int32_t location) {
    const int32_t attempts = GetByte(location);
    const bool on = attempts > 0;
    Control<QCheckBox>("chkEnableDialOut")->setChecked(on);
    auto* spin = Control<QSpinBox>("spnDialAttempts");
    spin->setValue(on ? attempts : kM35xDialAttemptsShownWhenOff);
    // Needed beside the toggled handler of BindDialOut, which does not run when the tick stays the
    // same.
    spin->setEnabled(on);
    Control<QWidget>("lblDialOutLabel")->setEnabled(on);
}

// The caller works out the digit, which need not be the item's index. Without a selection the
// stored digit is kept.
void M35xCommsPage::StoreListDigit(const char* list, int32_t location, int32_t digit) {
    if (Control<QComboBox>(list)->currentIndex() >= 0) {
        PutByte(location, digit);
    }
}

void M35xCommsPage::LoadListItem(const char* list, int32_t item) {
    auto* box = Control<QComboBox>(list);
    // An item outside the list clears the selection, and StoreListDigit then leaves the stored
    // digit untouched.
    box->setCurrentIndex(item >= 0 && item < box->count() ? item : -1);
}

}  // namespace corvane::plugin::m350
