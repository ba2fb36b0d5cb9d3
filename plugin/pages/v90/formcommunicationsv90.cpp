/*
 * Builds a communications page from a control table and carries its settings to and from panel
 * locations 40 to 56. A recipe chooses the form variant, the set of operations and the way the
 * reporting formats are stored. The constructor cuts the form to the variant, resolves one step
 * table into a store list and a load list, and connects the rules between controls. Store and Load
 * then run those lists, in which bindings handle the plain fields and two rule methods handle
 * locations 46 and 47. Clicks and loads share the same rule for joined numbers and dual reporting.
 */
#include "plugin/pages/v90/formcommunicationsv90.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>

#include "common/gui/modalbegin.h"
#include "plugin/core/pagekit/bitcodecs.h"
#include "plugin/core/pagekit/textcodecs.h"
#include "plugin/pages/kit/bindings.h"
#include "plugin/pages/kit/pageforms.h"
#include "plugin/pages/kit/steptable.h"
#include "plugin/pages/v90/communicationsform.h"

namespace corvane::plugin::pages {

using pagekit::LocationBuffer;
using pagekit::Mode;
using pagekit::Scope;
using pagekit::Step;
using pagekit::StepContext;
using pagekit::View;

namespace {

constexpr int32_t kBuffer = 256;
// The serial format is at this location; the four telephone formats follow at 41 to 44.
constexpr int32_t kFirstFormatLocation = 40;
constexpr int32_t kOptionsLocation = 46;
constexpr int32_t kDialOutLocation = 47;
// A format list with no selection.
constexpr uint8_t kNoFormat = 255;
// The list index of "6 - SIA Reporting", the seventh entry.
constexpr int kCommsSiaIndex = 6;

// Bit-text characters of location 46.
constexpr int32_t kToneCharacter = 7;
constexpr int32_t kJoinedCharacter = 6;
constexpr int32_t kDualCharacter = 5;
constexpr int32_t kAlternateCharacter = 4;

constexpr auto kCommsDelayBindings = MinutesSeconds("spnCommsDelayMin", "spnCommsDelaySec");
constexpr auto kCommsRetryBindings =
    MinutesSeconds("spnDialerRetryDelayMin", "spnDialerRetryDelaySec");
constexpr auto kCommsRingsBindings = SpinAtFirstByte("spnRingsBeforeAnswer");

// A format list <-> its byte; no selection is stored as 255 and a byte beyond the list loads as
// no selection. With SIA written as 7, the entries from the seventh on are one higher in the image.
class FormatBinding : public pagekit::IBinding {
public:
    explicit FormatBinding(QComboBox* list, bool siaAsSeven = false)
        : list_(list), siaAsSeven_(siaAsSeven) {}
    void Store(LocationBuffer& buffer, const StepContext&) const override {
        if (list_ != nullptr && !buffer.bytes.empty()) {
            // Only the first byte is touched, whatever the buffer's length.
            buffer.bytes[0] = FormatByte(list_->currentIndex(), siaAsSeven_);
        }
    }
    void Load(const LocationBuffer& buffer, const StepContext&) const override {
        if (list_ != nullptr && !buffer.bytes.empty()) {
            int index = buffer.bytes[0];
            // With SIA as 7, a byte of 7 becomes index 6. A byte of 6 also stays at index 6, so it
            // shows as SIA too and is written as 7 by the next store.
            if (siaAsSeven_ && index > kCommsSiaIndex) {
                --index;
            }
            // The stored 255 ends up here as 255, or as 254 after the shift; both lie past the
            // seven entries and clear the selection.
            list_->setCurrentIndex(index < list_->count() ? index : -1);
        }
    }
    // Shared by the single-list and the block binding, so both write the same byte for the same
    // index. With SIA as 7, index 5 gives 5 and index 6 gives 7; without it, index 6 gives 6.
    static uint8_t FormatByte(int index, bool siaAsSeven) {
        if (index < 0) {
            return kNoFormat;
        }
        return uint8_t(siaAsSeven && index >= kCommsSiaIndex ? index + 1 : index);
    }

private:
    // A QPointer becomes null when its widget is destroyed, which is what the null checks above
    // rely on.
    QPointer<QComboBox> list_;
    bool siaAsSeven_;
};

// The four telephone formats in one buffer, in the order of the numbers.
class FormatBlockBinding : public pagekit::IBinding {
public:
    explicit FormatBlockBinding(std::vector<QPointer<QComboBox>> lists)
        : lists_(std::move(lists)) {}
    void Store(LocationBuffer& buffer, const StepContext&) const override {
        // The loop stops at the shorter of the two, so a short buffer is never overrun. A list
        // that does not exist leaves its byte as the buffer came in.
        for (size_t k = 0; k < lists_.size() && k < buffer.bytes.size(); ++k) {
            if (lists_[k] != nullptr) {
                buffer.bytes[k] = FormatBinding::FormatByte(lists_[k]->currentIndex(), false);
            }
        }
    }
    // Empty because the block step only stores; the formats are loaded by the separate steps for
    // locations 40 to 44.
    void Load(const LocationBuffer&, const StepContext&) const override {}

private:
    std::vector<QPointer<QComboBox>> lists_;
};

// The position here becomes the byte's position in the block, so the order must stay that of the
// telephone numbers.
constexpr const char* kTelephoneFormatLists[] = {"cbxTel1CommsFormat", "cbxTel2CommsFormat",
                                                 "cbxTel3CommsFormat", "cbxTel4CommsFormat"};

// A telephone number: the whole buffer cleared, then the coded characters.
class PhoneNumberBinding : public pagekit::IBinding {
public:
    explicit PhoneNumberBinding(QLineEdit* edit) : edit_(edit) {}
    void Store(LocationBuffer& buffer, const StepContext&) const override {
        if (edit_ == nullptr || buffer.size < pagekit::kPhoneLength) {
            return;
        }
        // The step reads the old number first. Without the clearing, the end of a longer old
        // number would remain behind a shorter new one.
        std::fill(buffer.bytes.begin(), buffer.bytes.end(), uint8_t(0));
        const auto codes = pagekit::EncodePhone(edit_->text().toStdString());
        // std::copy checks no bounds: the encoder must not return more codes than the buffer has
        // bytes.
        std::copy(codes.begin(), codes.end(), buffer.bytes.begin());
    }
    void Load(const LocationBuffer& buffer, const StepContext&) const override {
        if (edit_ == nullptr || buffer.size < pagekit::kPhoneLength) {
            return;
        }
        // Only the first kPhoneLength bytes belong to the number; the rest of the larger buffer is
        // ignored.
        const std::vector<uint8_t> codes(buffer.bytes.begin(),
                                         buffer.bytes.begin() + pagekit::kPhoneLength);
        edit_->setText(QString::fromStdString(pagekit::DecodePhone(codes)));
    }

private:
    QPointer<QLineEdit> edit_;
};

// The page's own binding kinds.
enum OwnKind : int32_t {
    OwnFormat,       // a format list, SIA as 7 when the build stores it so
    OwnFormatBlock,  // the four telephone format lists in one buffer
    OwnPhone,        // a telephone number edit
};

// The operation bit of a way of storing the formats, beside those of CommunicationsOperations.
constexpr uint32_t StoreBit(FormatStore kind) {
    // Operations and format stores share one 32-bit mask in ResolveTable. The shift keeps them
    // apart only while the operation bits stay within the low eight.
    return OperationBit(kind) << 8;
}
// Each telephone format list in a write of its own.
constexpr uint32_t kListStores = StoreBit(FormatStore::TagPlus40) | StoreBit(FormatStore::Fixed) |
                                 StoreBit(FormatStore::SiaAsSeven) |
                                 StoreBit(FormatStore::TagPlus41);

constexpr BindingDecl kSerialFormat[] = {
    {.kind = BindingKind::Own, .control = "cbxSerialCommsFormat", .own = OwnFormat}};
// The %1 stands for the telephone number, 1 to 4; one step row in BuildSteps serves all four
// lists.
constexpr BindingDecl kTelephoneFormat[] = {
    {.kind = BindingKind::Own, .control = "cbxTel%1CommsFormat", .own = OwnFormat}};
constexpr BindingDecl kFormatBlock[] = {
    {.kind = BindingKind::Own, .control = "", .own = OwnFormatBlock}};
constexpr BindingDecl kDownloadOptions[] = {
    {BindingKind::Flag, "chkEnableFaxDefeat", At(7)},
    {BindingKind::Flag, "chkEnableForcedAnswer", At(6)},
    {BindingKind::Flag, "chkEnableAutoPickUp", At(5)},
    {BindingKind::Flag, "chkEnableCallBack", At(4)},
};
constexpr BindingDecl kTelephoneNumber[] = {
    {.kind = BindingKind::Own, .control = "txtPhoneNumber%1", .own = OwnPhone}};
constexpr BindingDecl kSerialNumber[] = {
    {.kind = BindingKind::Own, .control = "txtSerialReportingPhoneNumber", .own = OwnPhone}};

// These two masks choose between the two rows for location 45, which differ only in buffer size: 2
// bytes for V90, kBuffer for the others. An operation set in neither mask would get no step for
// that delay.
constexpr uint32_t kV90 = OperationBit(CommunicationsOperations::V90);
constexpr uint32_t kWholeDelay = OperationBit(CommunicationsOperations::V20) |
                                 OperationBit(CommunicationsOperations::V90WholeDelay);

}  // namespace

// The recipe keeps a pointer to the form, so both are static and last as long as the program. The
// form comes first because the recipe takes its address.
const CommunicationsRecipe& CommunicationsV90Recipe() {
    static const FormVariant form;
    static const CommunicationsRecipe recipe{&form, CommunicationsOperations::V90,
                                             "frmCommunicationsV90"};
    return recipe;
}

const CommunicationsRecipe& CommunicationsV90260Recipe() {
    // Taking out this group drops more than the controls: SectionsOf also removes location 56 when
    // it finds the name here.
    static const FormVariant form{.absent = {"grpCommsRetryDelay"}};
    static const CommunicationsRecipe recipe{&form, CommunicationsOperations::V90WholeDelay,
                                             "frmCommunicationsV90"};
    return recipe;
}

namespace {

// The seven reporting formats with SIA as the given last entry.
std::vector<std::string> CommsFormatItems(const char* sia) {
    // What a list stores follows from an entry's position, 0 to 6, and not from the digit its text
    // starts with. Adding or moving an entry therefore changes the stored bytes, and
    // kCommsSiaIndex must keep pointing at the seventh.
    return {"0 - Ademco Express",
            "1 - FBI 4x2 ( With Parity)",
            "2 - FBI 4x2 (No Parity)",
            "3 - Silent Knight 4 x 2 Fast",
            "4 - Silent Knight 4 x 2 Slow",
            "5 - Contact ID",
            sia};
}

// The reduced form of 2.00 and 1.0x, its SIA entries as given.
FormVariant ReducedCommunicationsForm(const char* firstSia, const char* sia) {
    // Without cbxSerialCommsFormat the steps for location 40 are dropped as well, since they
    // depend on that control. The telephone lists get the tags 0 to 3. The first list has its own
    // SIA text because callers give it a trailing space that the other three lack.
    return FormVariant{
        .absent = {"lblCommsFormatSerial", "cbxSerialCommsFormat",
                   "grpReportingOptionsAlternateDial", "lblAlternateDialingNote",
                   "grpCommsRetryDelay", "grpSerialPhoneNumber"},
        .captions = {{"grpCommsFormat", "41-44: Communications Format"}},
        .tags = {{"cbxTel1CommsFormat", 0},
                 {"cbxTel2CommsFormat", 1},
                 {"cbxTel3CommsFormat", 2},
                 {"cbxTel4CommsFormat", 3}},
        .items = {{"cbxTel1CommsFormat", CommsFormatItems(firstSia)},
                  {"cbxTel2CommsFormat", CommsFormatItems(sia)},
                  {"cbxTel3CommsFormat", CommsFormatItems(sia)},
                  {"cbxTel4CommsFormat", CommsFormatItems(sia)}},
    };
}

// One form shared by the three recipes below that keep SIA as entry 6; a change here reaches all
// of them.
const FormVariant& ReducedCommunicationsFormSix() {
    static const FormVariant form =
        ReducedCommunicationsForm("6 - SIA Reporting ", "6 - SIA Reporting");
    return form;
}

}  // namespace

// Only lists 2 to 4 get new entries; the first keeps those of the control table.
const CommunicationsRecipe& CommunicationsV90210Recipe() {
    static const FormVariant form{
        .absent = {"grpCommsRetryDelay"},
        .items = {{"cbxTel2CommsFormat", CommsFormatItems("6 - SIA Reporting")},
                  {"cbxTel3CommsFormat", CommsFormatItems("6 - SIA Reporting")},
                  {"cbxTel4CommsFormat", CommsFormatItems("6 - SIA Reporting")}},
    };
    static const CommunicationsRecipe recipe{&form, CommunicationsOperations::V90WholeDelay,
                                             "frmCommunicationsV90"};
    return recipe;
}

// Fixed is one of the kListStores kinds, so each telephone format is written by a step of its own.
const CommunicationsRecipe& CommunicationsV90200Recipe() {
    static const CommunicationsRecipe recipe{&ReducedCommunicationsFormSix(),
                                             CommunicationsOperations::V90WholeDelay,
                                             "frmCommunicationsV90", FormatStore::Fixed};
    return recipe;
}

// The one recipe for which OwnBinding turns on the shift in FormatBinding, so the seventh entry is
// written as 7 and read back from 7.
const CommunicationsRecipe& CommunicationsV90108Recipe() {
    static const CommunicationsRecipe recipe{&ReducedCommunicationsFormSix(),
                                             CommunicationsOperations::V90WholeDelay,
                                             "frmCommunicationsV90", FormatStore::SiaAsSeven};
    return recipe;
}

// The one recipe that selects the block step: locations 41 to 44 go out in a single four-byte
// write. Loading still uses the one-byte steps.
const CommunicationsRecipe& CommunicationsV90106Recipe() {
    static const FormVariant form =
        ReducedCommunicationsForm("7 - SIA Reporting ", "7 - SIA Reporting");
    static const CommunicationsRecipe recipe{&form, CommunicationsOperations::V90WholeDelay,
                                             "frmCommunicationsV90", FormatStore::OneBlock};
    return recipe;
}

// In the step table this store kind selects the same rows as Fixed, because kListStores contains
// both.
const CommunicationsRecipe& CommunicationsV90105Recipe() {
    static const CommunicationsRecipe recipe{&ReducedCommunicationsFormSix(),
                                             CommunicationsOperations::V90WholeDelay,
                                             "frmCommunicationsV90", FormatStore::TagPlus41};
    return recipe;
}

// The order of the calls matters. The form must be built and cut to the variant before any control
// is looked up, and the button groups must exist before ConnectRules connects them.
CommunicationsPage::CommunicationsPage(const PageArguments& arguments,
                                       const CommunicationsRecipe& recipe)
    : KitPage(arguments), recipe_(recipe) {
    setObjectName(QLatin1String(recipe.formName));
    BuildForm(this, CommunicationsControls());
    ApplyVariant(this, *recipe.form);
    // A list nobody has set must be stored as 255 and not as its first format. The group is used
    // without a null check, so no variant may remove grpCommsFormat.
    for (QComboBox* list : Control<QGroupBox>("grpCommsFormat")->findChildren<QComboBox*>()) {
        list->setCurrentIndex(-1);
    }
    if (auto* rings = Control<QSpinBox>("spnRingsBeforeAnswer")) {
        rings->setValue(1);
    }
    dialOut_ = Control<QCheckBox>("chkEnableDialOut");
    attempts_ = Control<QSpinBox>("spnDialAttempts");
    BuildOptionGroups();
    BuildSteps();
    ConnectRules();
    if (auto* tabs = Control<QTabWidget>("pageCommunications")) {
        tabs->setCurrentWidget(Control<QWidget>("tabReportCommSettings"));
    }
    // The V20 operations need no translation of the numbers tab, so they leave the show handler as
    // it is.
    if (recipe.operations == CommunicationsOperations::V20) {
        return;
    }
    // The host's localisation hook translates the numbers tab when the page is shown.
    SetOnShow([this, previous = OnShow()] {
        // The new handler replaces the earlier one, so the earlier one is captured and run first;
        // otherwise its work on showing the page would be lost.
        if (previous) {
            previous();
        }
        gui::CallOnModalBegin(Control<QWidget>("tabReportTelNumbers"));
    });
}

// A variant can remove a group box, as the reduced form does with alternate dialing, so code that
// uses these groups checks them for null.
void CommunicationsPage::BuildOptionGroups() {
    dialing_ = RadioButtonsOf(Control<QGroupBox>("grpReportingOptionsDialing"));
    telNo_ = RadioButtonsOf(Control<QGroupBox>("grpReportingOptionsTelNo"));
    dual_ = RadioButtonsOf(Control<QGroupBox>("grpReportingOptionsDualReporting"));
    alternate_ = RadioButtonsOf(Control<QGroupBox>("grpReportingOptionsAlternateDial"));
}

// A row ending in 4 covers four consecutive locations: 41 to 44 for the formats, 51 to 54 for the
// telephone numbers. The table is the same for every recipe; the mask given to ResolveTable and
// the control named in a row decide which rows a page gets. Formats have separate rows for loading
// and storing because only the storing differs between recipes.
void CommunicationsPage::BuildSteps() {
    // A location whose controls the form variant removed is left out of both orders. Formats are
    // written one byte each (or the four at once), without reading first; loads read them whole.
    // clang-format off
    static const StepDecl kSteps[] = {
        {Scope::Page, {kOptionsLocation, 0}, View::BitText, Mode::ReadModifyWrite, 1, {}, kBuffer, {}, {"grpReportingOptions"}, Rule(&CommunicationsPage::OptionsRule)},
        {Scope::Page, {45, 0}, View::Bytes, Mode::ReadModifyWrite, 2, kCommsDelayBindings, 2, {}, {"", kV90}},
        {Scope::Page, {45, 0}, View::Bytes, Mode::ReadModifyWrite, 2, kCommsDelayBindings, kBuffer, {}, {"", kWholeDelay}},
        {Scope::Page, {56, 0}, View::Bytes, Mode::ReadModifyWrite, 2, kCommsRetryBindings, 2, {}, {"spnDialerRetryDelayMin"}},
        {Scope::Page, {kDialOutLocation, 0}, View::Bytes, Mode::ReadModifyWrite, 1, {}, kBuffer, {}, {}, Rule(&CommunicationsPage::DialOutRule)},
        {Scope::Page, {kFirstFormatLocation, 0}, View::Bytes, Mode::ReadModifyWrite, 1, kSerialFormat, kBuffer, kLoadOnly, {"cbxSerialCommsFormat"}},
        {Scope::Page, {41, 0}, View::Bytes, Mode::ReadModifyWrite, 1, kTelephoneFormat, kBuffer, kLoadOnly, {"cbxTel1CommsFormat"}, nullptr, 4},
        {Scope::Page, {kFirstFormatLocation, 0}, View::Bytes, Mode::WriteFromCleared, 1, kSerialFormat, 1, kStoreOnly, {"cbxSerialCommsFormat", kListStores}},
        {Scope::Page, {41, 0}, View::Bytes, Mode::WriteFromCleared, 1, kTelephoneFormat, 1, kStoreOnly, {"cbxTel1CommsFormat", kListStores}, nullptr, 4},
        {Scope::Page, {41, 0}, View::Bytes, Mode::WriteFromCleared, 4, kFormatBlock, 4, kStoreOnly, {"", StoreBit(FormatStore::OneBlock)}},
        {Scope::Page, {48, 0}, View::BitText, Mode::ReadModifyWrite, 1, kDownloadOptions, kBuffer, {}, {"grpDownloadOptions"}},
        {Scope::Page, {49, 0}, View::Bytes, Mode::ReadModifyWrite, 1, kCommsRingsBindings, kBuffer, {}, {"spnRingsBeforeAnswer"}},
        {Scope::Page, {51, 0}, View::Bytes, Mode::ReadModifyWrite, pagekit::kPhoneLength, kTelephoneNumber, kBuffer, {}, {"txtPhoneNumber1"}, nullptr, 4},
        {Scope::Page, {55, 0}, View::Bytes, Mode::ReadModifyWrite, pagekit::kPhoneLength, kSerialNumber, kBuffer, {}, {"txtSerialReportingPhoneNumber"}},
    };
    // clang-format on
    StepLists steps =
        ResolveTable(kSteps, OperationBit(recipe_.operations) | StoreBit(recipe_.formatStore));
    // Both lists are resolved once, at construction, so controls must not be removed from the form
    // afterwards.
    storeSteps_ = std::move(steps.store);
    loadSteps_ = std::move(steps.load);
}

// Called for table rows of kind Own, and makes the binding that the row's own number names.
std::shared_ptr<const pagekit::IBinding> CommunicationsPage::OwnBinding(const BindingDecl& row) {
    switch (row.own) {
        case OwnFormat:
            return Bind<FormatBinding>(Control<QComboBox>(row.control),
                                       recipe_.formatStore == FormatStore::SiaAsSeven);
        case OwnFormatBlock: {
            std::vector<QPointer<QComboBox>> block;
            // The row for the block names no control, so the four lists are looked up by their
            // fixed names.
            for (const char* name : kTelephoneFormatLists) {
                block.emplace_back(Control<QComboBox>(name));
            }
            return Bind<FormatBlockBinding>(block);
        }
        case OwnPhone:
            return Bind<PhoneNumberBinding>(Control<QLineEdit>(row.control));
        default:
            return KitPage::OwnBinding(row);
    }
}

// Serves both directions of location 46, working on the buffer's bit text and not on its bytes.
void CommunicationsPage::OptionsRule(LocationBuffer& buffer, const StepContext& context) {
    if (context.direction == pagekit::Direction::Store) {
        StoreOptions(buffer);
    } else {
        LoadOptions(buffer);
    }
}

// Serves both directions of location 47, where one byte holds the check box and the number of
// attempts together.
void CommunicationsPage::DialOutRule(LocationBuffer& buffer, const StepContext& context) {
    if (context.direction == pagekit::Direction::Store) {
        StoreDialOut(buffer);
    } else {
        LoadDialOut(buffer);
    }
}

void CommunicationsPage::ConnectRules() {
    if (telNo_ != nullptr) {
        // idClicked comes from a click and not from setChecked, so setting a button in code does
        // not start the rule. That is why LoadOptions has to call JoinDualRule itself.
        connect(telNo_, &QButtonGroup::idClicked, this,
                [this] { JoinDualRule(ReportingChoice::JoinNumbers); });
    }
    // A click in the alternate-dialing group is treated like one in the dual-reporting group.
    for (QButtonGroup* group : {dual_.data(), alternate_.data()}) {
        if (group != nullptr) {
            connect(group, &QButtonGroup::idClicked, this,
                    [this] { JoinDualRule(ReportingChoice::DualReporting); });
        }
    }
    if (dialOut_ != nullptr) {
        connect(dialOut_, &QCheckBox::toggled, this, [this] { DialOutEnabling(); });
    }
    // Once the attempts change in the spin box, a byte held back by LoadDialOut no longer applies
    // and must not be stored.
    unshownAttempts_.ForgetOn(attempts_.data(), &QSpinBox::valueChanged);
    for (const PhoneNumberControls& number : PhoneNumbers()) {
        auto* edit = Control<QLineEdit>(number.edit);
        if (edit == nullptr) {
            continue;
        }
        // Typed or pasted, a number holds only characters it can store.
        edit->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QString::fromStdString(PhoneNumberPattern())), edit));
        const std::pair<const char*, QChar> pauses[] = {{"Add4Sec", QLatin1Char('-')},
                                                        {"Add8Sec", QLatin1Char('=')},
                                                        {"Add12Sec", QLatin1Char('+')}};
        for (const auto& [suffix, pause] : pauses) {
            const QByteArray name = QByteArray(number.buttonStem) + suffix;
            if (auto* button = Control<QPushButton>(name.constData())) {
                // The edit is the connection's context, so the connection ends with it and the
                // captured pointer is not used after that.
                connect(button, &QPushButton::clicked, edit, [edit, pause = pause] {
                    // setText bypasses the validator, so the length is checked here; a number that
                    // is already full ignores the button.
                    if (edit->text().size() < pagekit::kPhoneLength) {
                        edit->setText(edit->text() + pause);
                    }
                });
            }
        }
    }
}

// Reads both groups as a pair, lets ResolveJoinDual settle it with the last choice in mind, and
// switches only the buttons that differ. A group with nothing checked counts as its second item
// and stays unchecked unless the settled pair differs.
void CommunicationsPage::JoinDualRule(ReportingChoice last) {
    if (telNo_ == nullptr || dual_ == nullptr) {
        return;
    }
    const ReportingPair before{telNo_->checkedId() == kFirstItem, dual_->checkedId() == kFirstItem};
    const ReportingPair after = ResolveJoinDual(before, last);
    if (after.joined != before.joined) {
        CheckRadio(telNo_, after.joined ? kFirstItem : kSecondItem);
    }
    if (after.dual != before.dual) {
        CheckRadio(dual_, after.dual ? kFirstItem : kSecondItem);
    }
}

void CommunicationsPage::DialOutEnabling() {
    if (attempts_ != nullptr && dialOut_ != nullptr) {
        attempts_->setEnabled(dialOut_->isChecked());
    }
}

void CommunicationsPage::StoreOptions(LocationBuffer& buffer) const {
    // False also when nothing is checked; put below keeps that case from clearing a bit.
    const auto firstItem = [](const QButtonGroup* group) {
        return group != nullptr && group->checkedId() == kFirstItem;
    };
    const auto put = [&buffer](int32_t character, bool set, const QButtonGroup* group) {
        // A group the user never set (no button checked) keeps its bit.
        if (group != nullptr && group->checkedId() >= 0) {
            pagekit::SetFlag(buffer.bits, character, set);
        }
    };
    put(kToneCharacter, firstItem(dialing_), dialing_);
    put(kJoinedCharacter, firstItem(telNo_), telNo_);
    put(kDualCharacter, firstItem(dual_), dual_);
    // The sense is reversed here: the bit is set for the second item, while the three above are
    // set for the first. LoadOptions must mirror this.
    put(kAlternateCharacter, alternate_ != nullptr && alternate_->checkedId() == kSecondItem,
        alternate_);
}

void CommunicationsPage::LoadOptions(const LocationBuffer& buffer) {
    const auto item = [&buffer](int32_t character) {
        return pagekit::FlagAt(buffer.bits, character) ? kFirstItem : kSecondItem;
    };
    // A load checks a button in each group, whichever way its bit stands, so after a load a store
    // writes the bits of all groups present.
    CheckRadio(dialing_, item(kToneCharacter));
    CheckRadio(telNo_, item(kJoinedCharacter));
    CheckRadio(dual_, item(kDualCharacter));
    CheckRadio(alternate_,
               pagekit::FlagAt(buffer.bits, kAlternateCharacter) ? kSecondItem : kFirstItem);
    // The panel's form let the dual-reporting group, set after the numbers, win.
    JoinDualRule(ReportingChoice::DualReporting);
}

void CommunicationsPage::StoreDialOut(LocationBuffer& buffer) const {
    if (dialOut_ == nullptr || attempts_ == nullptr) {
        return;
    }
    // The held byte goes back unchanged only while dial-out is still ticked. Unticking it takes
    // the normal path, so the old attempts are not written back.
    if (dialOut_->isChecked() && unshownAttempts_.Held()) {
        buffer.bytes[0] = *unshownAttempts_.Held();
        return;
    }
    buffer.bytes[0] = DialOutByte(dialOut_->isChecked(), attempts_->value());
}

void CommunicationsPage::LoadDialOut(const LocationBuffer& buffer) {
    if (dialOut_ == nullptr || attempts_ == nullptr) {
        return;
    }
    const uint8_t byte = buffer.bytes[0];
    // Zero means dial-out is off; other values mean it is on and give the attempts.
    dialOut_->setChecked(byte != 0);
    // The spin box limits the value to its range, so what it shows can differ from the byte.
    attempts_->setValue(byte);
    // Needed although valueChanged also forgets: when the new value equals the shown one, no
    // signal comes and the byte of an earlier load would remain.
    unshownAttempts_.Forget();
    // If the box cannot show 200, then 200 is kept for StoreDialOut. This must follow setValue,
    // whose signal would drop it again. Zero is left out because the unticked box already stands
    // for it.
    if (byte != 0 && byte != attempts_->value()) {
        unshownAttempts_.Keep(byte);
    }
    // toggled is not emitted when the tick stays the same, so the enabling is brought up to date
    // here as well.
    DialOutEnabling();
}

void CommunicationsPage::Store() {
    pagekit::StoreSteps(storeSteps_, Access(), -1);
}

void CommunicationsPage::Load() {
    pagekit::LoadSteps(loadSteps_, Access(), -1);
}

std::vector<pagekit::SectionDecl> CommunicationsPage::Sections() const {
    return SectionsOf(recipe_);
}

// Static, so the sections of a recipe can be asked for without building a page.
std::vector<pagekit::SectionDecl> CommunicationsPage::SectionsOf(
    const CommunicationsRecipe& recipe) {
    std::vector<pagekit::SectionDecl> sections;
    // Each section is copied out of the list, whose elements are constant, so it can be trimmed
    // and moved below.
    for (pagekit::SectionDecl section : {
             pagekit::SectionDecl{
                 "CommsSettings", "tabReportCommSettings", {{40, 47}, {56, 56}}, 17},
             pagekit::SectionDecl{"DownloadSettings", "tabDownloadCommSettings", {{48, 49}}, 18},
             pagekit::SectionDecl{"ReportingTelephone", "tabReportTelNumbers", {{51, 55}}, 19},
         }) {
        // A section goes together with its tab, so a variant without the tab offers none of its
        // locations.
        if (recipe.form->absent.contains(section.tab)) {
            continue;
        }
        // Without the retry wait the page carries location 56 no more.
        if (recipe.form->absent.contains("grpCommsRetryDelay")) {
            // Leaves the first section with 40 to 47 alone; the other sections have no span
            // starting at 56.
            std::erase_if(section.locations,
                          [](const LocationSpan& span) { return span.first == 56; });
        }
        sections.push_back(std::move(section));
    }
    return sections;
}

// Adds nothing to the base constructor; the recipe passed in makes the whole difference between
// the pages.
TfrmCommunicationsV90::TfrmCommunicationsV90(const PageArguments& arguments,
                                             const CommunicationsRecipe& recipe)
    : CommunicationsPage(arguments, recipe) {}

}  // namespace corvane::plugin::pages
