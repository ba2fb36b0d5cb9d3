/*
 * Runs the communications page for whichever design it is given. The constructor builds the form,
 * connects the change rules the design asks for and resolves the step tables; after that Store and
 * Load run those steps between the controls and the image. The change rules keep the two formats
 * in agreement under dual reporting, and choosing Contact ID as the primary format resets the
 * report codes through a separate table. The page's own corrections to the format lists are made
 * with signals blocked, so they do not start these rules again.
 */
#include "plugin/pages/mseries/communicationspage.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

#include "common/gui/messageboxflags.h"
#include "common/gui/messageboxsingleton.h"
#include "plugin/core/windows/mseriesmainwindow.h"
#include "plugin/pages/kit/mseriesbindings.h"
#include "plugin/pages/kit/mseriescodebindings.h"
#include "plugin/pages/mseries/commsrules.h"

namespace corvane::plugin::pages::mseries {

namespace {

constexpr int32_t kDialAttemptsShownWhenOff = 4;
constexpr int32_t kSerialCodeLength = 6;
constexpr char kContactIdFormat = '6';
constexpr char kResetReportCode = 'F';
const QString kMismatchText = QStringLiteral(
    "When Dual Reporting is enabled and one Comm Format has been set to Contact ID, both Comm "
    "Formats need to be set to Contact ID.");
const QString kMismatchCaption = QStringLiteral("Comm Format Mismatch");

ByteDigit CodingOf(pagekit::DigitForm form) {
    return form == pagekit::DigitForm::HexCharacter ? ByteDigit::LowerHex : ByteDigit::Value;
}

std::vector<int32_t> Run(int32_t length) {
    std::vector<int32_t> offsets;
    for (int32_t k = 0; k < length; ++k) {
        offsets.push_back(k);
    }
    return offsets;
}

// Edit <-> a telephone number, one coded character a location.
class TelephoneBinding : public pagekit::IBinding {
public:
    TelephoneBinding(QLineEdit* edit, Position position) : edit_(edit), position_(position) {}
    void Store(pagekit::LocationBuffer& buffer,
               const pagekit::StepContext& context) const override {
        const auto stored = EncodeTelephone(edit_->text().toStdString());
        const size_t at = size_t(position_.For(context.item));
        // All sixteen locations are written, so shortening a number also overwrites the old digits
        // behind it with '0'. A location outside the buffer makes at() throw.
        for (size_t k = 0; k < stored.size(); ++k) {
            buffer.bytes.at(at + k) = uint8_t(stored[k]);
        }
    }
    void Load(const pagekit::LocationBuffer& buffer,
              const pagekit::StepContext& context) const override {
        const auto first = buffer.bytes.begin() + position_.For(context.item);
        // The range is read without a bounds check, so the step must supply sixteen bytes from the
        // position on, which is why its length is kM35xTelephoneLength.
        const std::string stored(first, first + kM35xTelephoneLength);
        edit_->setText(QString::fromStdString(DecodeTelephone(stored)));
    }

private:
    QPointer<QLineEdit> edit_;
    Position position_;
};

// The dial-out attempts: 0 when the box is clear, else the spin box's value; a stored 0 (or no
// digit) shows the box clear over the attempts shown when off.
class DialOutBinding : public pagekit::IBinding {
public:
    DialOutBinding(QCheckBox* box, QSpinBox* spin, QWidget* label, Position position,
                   ByteDigit coding)
        : box_(box), spin_(spin), label_(label), position_(position), coding_(coding) {}
    void Store(pagekit::LocationBuffer& buffer,
               const pagekit::StepContext& context) const override {
        uint8_t& byte = buffer.bytes.at(size_t(position_.For(context.item)));
        // The spin box runs from 1 to 15, so a ticked box cannot store the 0 that means off, and
        // the largest value still fits one hexadecimal digit.
        byte = WriteByteDigit(coding_, box_->isChecked() ? spin_->value() : 0, byte);
    }
    void Load(const pagekit::LocationBuffer& buffer,
              const pagekit::StepContext& context) const override {
        const int32_t attempts =
            ReadByteDigit(coding_, buffer.bytes.at(size_t(position_.For(context.item))));
        const bool on = attempts > 0;
        box_->setChecked(on);
        spin_->setValue(on ? attempts : kDialAttemptsShownWhenOff);
        // Set directly because setChecked emits toggled just when the state changes; a box that
        // was already clear would leave the spin box and label as they were.
        spin_->setEnabled(on);
        label_->setEnabled(on);
    }

private:
    QPointer<QCheckBox> box_;
    QPointer<QSpinBox> spin_;
    QPointer<QWidget> label_;
    Position position_;
    ByteDigit coding_;
};

// A reporting format list <-> one digit through the model's codes; a list showing no item keeps
// the stored digit.
class FormatBinding : public pagekit::IBinding {
public:
    FormatBinding(QComboBox* list, Position position, ByteDigit coding, int32_t (*code)(int32_t),
                  int32_t (*item)(int32_t))
        : list_(list), position_(position), coding_(coding), code_(code), item_(item) {}
    void Store(pagekit::LocationBuffer& buffer,
               const pagekit::StepContext& context) const override {
        const int32_t shown = list_->currentIndex();
        if (shown >= 0) {
            uint8_t& byte = buffer.bytes.at(size_t(position_.For(context.item)));
            byte = WriteByteDigit(coding_, code_(shown), byte);
        }
    }
    void Load(const pagekit::LocationBuffer& buffer,
              const pagekit::StepContext& context) const override {
        const int32_t item =
            item_(ReadByteDigit(coding_, buffer.bytes.at(size_t(position_.For(context.item)))));
        // An item past the end of the list is treated like none. A stored 3 on the M355 gives item
        // 3 of a two-item list, so the list is cleared and Store then leaves the 3 in place.
        list_->setCurrentIndex(item >= 0 && item < list_->count() ? item : -1);
    }

private:
    QPointer<QComboBox> list_;
    Position position_;
    ByteDigit coding_;
    int32_t (*code_)(int32_t);
    int32_t (*item_)(int32_t);
};

// Check box <-> the character '1' (checked) or '0'.
class SyncBinding : public pagekit::IBinding {
public:
    SyncBinding(QCheckBox* box, Position position) : box_(box), position_(position) {}
    void Store(pagekit::LocationBuffer& buffer,
               const pagekit::StepContext& context) const override {
        buffer.bytes.at(size_t(position_.For(context.item))) = box_->isChecked() ? '1' : '0';
    }
    void Load(const pagekit::LocationBuffer& buffer,
              const pagekit::StepContext& context) const override {
        box_->setChecked(buffer.bytes.at(size_t(position_.For(context.item))) == '1');
    }

private:
    QPointer<QCheckBox> box_;
    Position position_;
};

}  // namespace

// The order matters: the base class builds the controls, prepare sets filters and starting values
// before a handler is connected, and the step tables come last because their bindings hold
// pointers to the controls.
CommunicationsPage::CommunicationsPage(const PageArguments& arguments,
                                       const CommunicationsDesign& design,
                                       std::vector<pagekit::SectionDecl> sections)
    : MSeriesPage(arguments, design.controls, design.form, std::move(sections)),
      design_(design),
      owner_(arguments.owner) {
    setObjectName(QStringLiteral("frmCommunications"));
    design.prepare(*this);
    // The M360's form has no such box, so the lookup is tested before anything is connected.
    if (auto* box = Control<QCheckBox>("chkEnableDialOut")) {
        auto* spin = Control<QWidget>("spnDialAttempts");
        auto* label = Control<QWidget>("lblDialOutLabel");
        connect(box, &QCheckBox::toggled, this, [spin, label](bool on) {
            spin->setEnabled(on);
            label->setEnabled(on);
        });
    }
    if (design.dualReporting) {
        connect(Control<QComboBox>("cbxDialingOptions"), &QComboBox::currentIndexChanged, this,
                [this] { DialingOptionChanged(); });
        connect(Control<QComboBox>("cbxSecondaryCommFormat"), &QComboBox::currentIndexChanged, this,
                [this] { SecondaryFormatChanged(); });
    }
    if (design.contactIdItem >= 0) {
        connect(Control<QComboBox>("cbxPrimaryCommFormat"), &QComboBox::currentIndexChanged, this,
                [this] { PrimaryFormatChanged(); });
    }
    // reset_ is kept apart from steps_ so that an ordinary Store leaves the report codes alone.
    steps_ = ResolveTable(design.steps);
    reset_ = ResolveTable(design.contactIdReset);
}

// Creates the binding for a row made by Own or Format in the designs, picking the kind by its
// number. The three code cases share CodeBinding and differ in length, form and padding. Other
// numbers go to the base class.
std::shared_ptr<const pagekit::IBinding> CommunicationsPage::OwnBinding(const BindingDecl& row) {
    const ByteDigit coding = CodingOf(design_.form);
    switch (row.own) {
        case kAccountCodeBinding:
            return std::make_shared<CodeBinding>(
                Control<QLineEdit>(row.control),
                CodeLayout{row.position, Run(kM35xAccountCodeLength), CodeForm::Characters,
                           CodePadding::AfterToLength, ""});
        case kHexAccountCodeBinding:
            return std::make_shared<CodeBinding>(
                Control<QLineEdit>(row.control),
                CodeLayout{row.position, Run(kM35xAccountCodeLength), CodeForm::HexTexts,
                           CodePadding::None, ""});
        case kSerialCodeBinding:
            return std::make_shared<CodeBinding>(
                Control<QLineEdit>(row.control),
                CodeLayout{row.position, Run(kSerialCodeLength), CodeForm::Characters,
                           CodePadding::After, ""});
        case kTelephoneBinding:
            return std::make_shared<TelephoneBinding>(Control<QLineEdit>(row.control),
                                                      row.position);
        case kDialOutBinding:
            return std::make_shared<DialOutBinding>(
                Control<QCheckBox>("chkEnableDialOut"), Control<QSpinBox>("spnDialAttempts"),
                Control<QWidget>("lblDialOutLabel"), row.position, coding);
        case kFormatBinding:
            return std::make_shared<FormatBinding>(Control<QComboBox>(row.control), row.position,
                                                   coding, design_.formatCode, design_.formatItem);
        case kSyncBinding:
            return std::make_shared<SyncBinding>(Control<QCheckBox>(row.control), row.position);
        default:
            return MSeriesPage::OwnBinding(row);
    }
}

void CommunicationsPage::BindPauseButton(const char* button, const char* edit, char pause) {
    auto* number = Control<QLineEdit>(edit);
    connect(Control<QAbstractButton>(button), &QAbstractButton::clicked, this, [number, pause] {
        // The pause is added at the end of the text, not at the cursor. At sixteen characters
        // nothing is added, as EncodeTelephone would drop it.
        if (number->text().size() < kM35xTelephoneLength) {
            number->setText(number->text() + QLatin1Char(pause));
        }
        number->setFocus();
        number->end(false);
    });
}

// Returns the known page if there is one; otherwise climbs from the owner through its parents to
// the main window and asks that. The result is null when no main window is found or the page is of
// another type, so callers must test it.
ReportCodesPage* CommunicationsPage::ReportCodes() const {
    if (reportCodes_ != nullptr) {
        return reportCodes_;
    }
    for (QObject* object = owner_; object != nullptr; object = object->parent()) {
        if (auto* window = qobject_cast<MSeriesMainWindow*>(object)) {
            return dynamic_cast<ReportCodesPage*>(window->PageOf("btnReportCodes"));
        }
    }
    return nullptr;
}

void CommunicationsPage::WriteContactIdFormat(pagekit::LocationBuffer& buffer,
                                              const pagekit::StepContext&) {
    // The character '6' fits the HexCharacter form of the two designs with a reset table. The
    // step's buffer is the single byte at location 47.
    buffer.bytes.at(0) = uint8_t(kContactIdFormat);
}

void CommunicationsPage::ResetReportCodes(pagekit::LocationBuffer& buffer,
                                          const pagekit::StepContext&) {
    std::fill(buffer.bytes.begin(), buffer.bytes.end(), uint8_t(kResetReportCode));
}

void CommunicationsPage::ResetReportCodesForContactId() {
    gui::MessageBoxSingleton::Instance().Show(
        QStringLiteral("Reporting Code values have been set to F."),
        QStringLiteral("Reporting Codes Changed"), MB_OK | MB_ICONINFORMATION);
    ReportCodesPage* reportCodes = ReportCodes();
    if (reportCodes != nullptr) {
        reportCodes->SelectFirstNodes();
    }
    // Runs the reset steps now rather than at the page's Store. The reload has to come after it,
    // or the report codes page would show the old values.
    pagekit::StoreSteps(reset_.store, Access(), -1);
    if (reportCodes != nullptr) {
        reportCodes->LoadFromImage();
    }
}

// Items 2 and 3 are the dual reporting ones in kM350DialingItems; an empty selection, with index
// -1, counts as no. Call it just for a design with dualReporting, since the M355 and the M360 have
// no dialing list.
bool CommunicationsPage::DualReporting() const {
    const int32_t option = Control<QComboBox>("cbxDialingOptions")->currentIndex();
    return option == 2 || option == 3;
}

// Changes a list without running the handlers below, so a correction cannot raise a second message
// or start the report code reset. The blocker ends with the function.
void CommunicationsPage::SetQuietly(const char* list, int32_t item) {
    auto* box = Control<QComboBox>(list);
    const QSignalBlocker quiet(box);
    box->setCurrentIndex(item);
}

// Makes both formats Contact ID when either one is, and leaves them alone when neither is. If the
// primary format matched first, the second test finds the secondary already changed and sets the
// primary to what it has.
void CommunicationsPage::DialingOptionChanged() {
    if (!DualReporting()) {
        return;
    }
    const int32_t contactId = design_.contactIdItem;
    if (Control<QComboBox>("cbxPrimaryCommFormat")->currentIndex() == contactId) {
        SetQuietly("cbxSecondaryCommFormat", contactId);
    }
    if (Control<QComboBox>("cbxSecondaryCommFormat")->currentIndex() == contactId) {
        SetQuietly("cbxPrimaryCommFormat", contactId);
    }
}

void CommunicationsPage::PrimaryFormatChanged() {
    const int32_t contactId = design_.contactIdItem;
    // design_.dualReporting is tested first because DualReporting reads the dialing list, which
    // the M355 lacks.
    if (design_.dualReporting && DualReporting() &&
        Control<QComboBox>("cbxSecondaryCommFormat")->currentIndex() == contactId &&
        Control<QComboBox>("cbxPrimaryCommFormat")->currentIndex() != contactId) {
        gui::MessageBoxSingleton::Instance().Show(kMismatchText, kMismatchCaption, MB_OK);
        SetQuietly("cbxPrimaryCommFormat", contactId);
    }
    // Read again because the branch above may have put the list back to Contact ID.
    if (Control<QComboBox>("cbxPrimaryCommFormat")->currentIndex() == contactId) {
        ResetReportCodesForContactId();
    }
}

// Guards a change away from Contact ID: with dual reporting on and the primary at item 5, picking
// item 0 shows the message and returns the list to 5. The report codes are not touched, as their
// reset follows the primary format.
void CommunicationsPage::SecondaryFormatChanged() {
    const int32_t contactId = design_.contactIdItem;
    if (DualReporting() &&
        Control<QComboBox>("cbxPrimaryCommFormat")->currentIndex() == contactId &&
        Control<QComboBox>("cbxSecondaryCommFormat")->currentIndex() != contactId) {
        gui::MessageBoxSingleton::Instance().Show(kMismatchText, kMismatchCaption,
                                                  MB_OK | MB_ICONERROR);
        SetQuietly("cbxSecondaryCommFormat", contactId);
    }
}

// Runs in the order of the design's table and includes store-only steps, such as the M355's second
// copy of its format.
void CommunicationsPage::Store() {
    pagekit::StoreSteps(steps_.store, Access(), -1);
}

// Uses its own list of steps, in the order of the load column where the design gives one and
// without the store-only steps.
void CommunicationsPage::Load() {
    pagekit::LoadSteps(steps_.load, Access(), -1);
}

}  // namespace corvane::plugin::pages::mseries
