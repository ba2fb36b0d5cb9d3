// Each M-series page of every model over a varied image and the model's factory image, for an
// account in each download-code order: what the page shows for every item of its tree, the
// boxes it raises and the bytes a store changes, against what the pages did before they became
// one family. A difference prints the whole record.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTreeWidget>
#include <memory>
#include <string>
#include <vector>

#include "abi/records.h"
#include "plugin/m350/m350pages.h"
#include "plugin/m355/hexdigitimage.h"
#include "plugin/m355/m355pages.h"
#include "plugin/m360/m360pages.h"
#include "plugin/pages/kit/mseriespage.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/pages/layoutimage.h"

namespace corvane::plugin {
namespace {

// Varied bytes are computed in ImageOf and depend on nothing but the model's length; Factory bytes
// come from the model's layout image through LoadLayoutImage.
enum class Image { Varied, Factory };

// The function pointer yields a table of page constructors that Record indexes by PageKind. The
// length is what the page is told, one byte less than ImageOf allocates.
struct Model {
    const char* name;
    PageConstructors (*pages)();
    int32_t length;
};

// ImageOf picks the factory image by the name given here, and a name other than M350 or M360 falls
// through to its M355 branch.
const Model kM350{"M350", m350::M350Pages, 260};
const Model kM355{"M355", m355::M355Pages, 260};
const Model kM360{"M360", m360::Pages, 701};

// Returns length + 1 bytes for either image, for example 261 for an M350 whose page is told 260.
// The extra byte is always initialised and is part of the buffer Record compares.
std::vector<uint8_t> ImageOf(const Model& model, Image image) {
    std::vector<uint8_t> bytes;
    if (image == Image::Varied) {
        // Neighbours differ, every byte value occurs, and a zero now and then ends a text.
        for (int32_t k = 0; k < model.length + 1; ++k) {
            // The step 37 is odd, so 256 positions in a row give each byte value once: 11, 48, 85
            // and so on. The zero falls at 145, since 145 * 37 + 11 = 5376 = 21 * 256, and again
            // at 401 and 657 in the longer M360 image.
            bytes.push_back(uint8_t((k * 37 + 11) % 256));
        }
        return bytes;
    }
    const std::string model_name = model.name;
    if (model_name == "M350") {
        bytes = corvane::testing::LoadLayoutImage("M350", "1.04").image;
    } else if (model_name == "M360") {
        bytes = corvane::testing::LoadLayoutImage("M360", "1.00").image;
    } else {
        // The M355 layout image holds values, while the page is given hex digits, hence the extra
        // conversion. Source and target are separate buffers, both sized to length + 1 beforehand.
        std::vector<uint8_t> values = corvane::testing::LoadLayoutImage("M355", "1.02").image;
        values.resize(size_t(model.length) + 1, 0);
        bytes.assign(size_t(model.length) + 1, 0);
        m355::ValuesToHexDigits(values.data(), bytes.data(), uint32_t(model.length));
    }
    // Brings the M350 and M360 images to the common size, cutting them or filling up with zeros;
    // the M355 buffer already has it.
    bytes.resize(size_t(model.length) + 1, 0);
    return bytes;
}

// What the page shows: every edit, box, list and spin box, and every group's caption.
std::string Shown(const QWidget& page) {
    std::string shown;
    // findChildren also descends into nested children, and both the order it returns and the
    // object names end up in the text. Renaming a control or creating controls in another order
    // therefore changes the fingerprint even if the page looks the same.
    for (const QWidget* control : page.findChildren<QWidget*>()) {
        const std::string name = control->objectName().toStdString();
        std::string value;
        // None of the classes tried here derives from another, so the order of the casts does not
        // matter. A disabled edit keeps its text in the record and gets a mark, so enabling or
        // disabling one counts as a difference.
        if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
            value = edit->text().toStdString() + (edit->isEnabled() ? "" : " (off)");
        } else if (const auto* box = qobject_cast<const QCheckBox*>(control)) {
            value = box->isChecked() ? "[x]" : "[ ]";
        } else if (const auto* list = qobject_cast<const QComboBox*>(control)) {
            value = std::to_string(list->currentIndex());
        } else if (const auto* spin = qobject_cast<const QSpinBox*>(control)) {
            value = std::to_string(spin->value());
        } else if (const auto* group = qobject_cast<const QGroupBox*>(control)) {
            value = group->title().toStdString() + (group->isEnabled() ? "" : " (off)");
        } else if (const auto* label = qobject_cast<const QLabel*>(control)) {
            // Record never puts the page on screen, so isVisible would be false for each label.
            // isVisibleTo asks instead whether the label would appear if the page did; a hidden
            // one leaves no line.
            if (!label->isVisibleTo(&page)) {
                continue;
            }
            value = label->text().toStdString();
        } else {
            // Other widgets, the trees among them, leave no line; Record names the tree and the
            // item itself.
            continue;
        }
        shown += name + "=" + value + "\n";
    }
    return shown;
}

// Loads the page, shows every item of its trees in turn and stores it: the record of what it
// showed, the boxes and the changed bytes.
std::string Record(const Model& model, PageKind kind, Image image, bool backward) {
    // The page gets a raw pointer to this buffer, so it is declared ahead of the page and outlives
    // it. The copy below is the state that the stored bytes are compared with.
    std::vector<uint8_t> bytes = ImageOf(model, image);
    const std::vector<uint8_t> before = bytes;
    Account account{};
    account.isBackwardCompatible = backward ? 1 : 0;
    PageArguments arguments;
    arguments.image = bytes.data();
    arguments.imageLength = uint32_t(model.length);
    arguments.account = &account;
    // Created before the page, so that its life spans construction, load, walk and store; the
    // page, declared later, is destroyed first.
    testkit::MessageBoxRecorder boxes;
    std::unique_ptr<TfrmBasic> basic(model.pages().at(kind)(arguments));
    // The table hands out the base class, while loading and storing are called on MSeriesPage. On
    // a wrong type the returned text is fingerprinted like a record, so the failing case prints
    // the reason.
    auto* page = dynamic_cast<pages::MSeriesPage*>(basic.get());
    if (page == nullptr) {
        return "not an M-series page";
    }
    // The first items are selected once the data is loaded, and the first Shown covers them; that
    // is why the loop over the items starts at 1.
    page->LoadFromImage();
    page->SelectFirstItems();
    std::string record = Shown(*page);
    for (QTreeWidget* tree : page->findChildren<QTreeWidget*>()) {
        for (int32_t item = 1; item < tree->topLevelItemCount(); ++item) {
            // Changing the current item makes Qt emit its signals, through which a page can fill
            // its controls before Shown reads them. Trees already walked stay on their last item,
            // so the order of the trees shapes the record too.
            tree->setCurrentItem(tree->topLevelItem(item));
            record += "-- " + tree->objectName().toStdString() + " " + std::to_string(item) + "\n";
            record += Shown(*page);
        }
    }
    // Storing comes after the walk and the comparison goes back to the untouched copy, so bytes
    // changed merely by moving through the items are recorded as well.
    page->StoreToImage();
    for (const auto& [location, value] : corvane::testing::ChangedBytes(before, bytes)) {
        record += "byte " + std::to_string(location) + "=" + std::to_string(value) + "\n";
    }
    for (const testkit::RecordedMessageBox& box : boxes.Boxes()) {
        record += "box " + box.caption.toStdString() + ": " + box.text.toStdString() + "\n";
    }
    return record;
}

// Each byte is mixed in by xor and multiplication modulo 2^64, so its position counts as well as
// its value. The expected numbers below rest on both constants. Reading unsigned char keeps UTF-8
// bytes above 0x7F from being sign-extended.
uint64_t Fingerprint(const std::string& text) {
    uint64_t hash = 1469598103934665603ULL;
    for (unsigned char c : text) {
        hash = (hash ^ c) * 1099511628211ULL;
    }
    return hash;
}

struct ProofCase {
    const Model* model;
    PageKind kind;
    Image image;
    bool backward;
    uint64_t fingerprint;
};

// EXPECT lets the remaining cases run after a mismatch. The record itself does not hold the
// model's name, so the message adds it, and two models can share a fingerprint.
void Check(std::span<const ProofCase> cases) {
    for (const ProofCase& c : cases) {
        const std::string record = Record(*c.model, c.kind, c.image, c.backward);
        EXPECT_EQ(Fingerprint(record), c.fingerprint)
            << c.model->name << " page " << int(c.kind)
            << (c.image == Image::Varied ? " varied" : " factory")
            << (c.backward ? " backward" : "") << "\n"
            << record;
    }
}

// On the varied image the download-code order changes the record of the M350 and the M360, but not
// that of the M355, which equals the M350's in the plain order. On the factory image the M350 and
// the M360 give one record for both orders.
TEST(MSeriesPagesTest, UsersPagesShowAndStoreAsBefore) {
    const ProofCase cases[] = {
        {&kM350, PageKind::Users, Image::Varied, false, 6486715739589323732ULL},
        {&kM350, PageKind::Users, Image::Varied, true, 14776423435286577740ULL},
        {&kM350, PageKind::Users, Image::Factory, false, 11369996372321665097ULL},
        {&kM350, PageKind::Users, Image::Factory, true, 11369996372321665097ULL},
        {&kM355, PageKind::Users, Image::Varied, false, 6486715739589323732ULL},
        {&kM355, PageKind::Users, Image::Varied, true, 6486715739589323732ULL},
        {&kM355, PageKind::Users, Image::Factory, false, 11369996372321665097ULL},
        {&kM360, PageKind::Users, Image::Varied, false, 10926606112197786774ULL},
        {&kM360, PageKind::Users, Image::Varied, true, 17193983946850986018ULL},
        {&kM360, PageKind::Users, Image::Factory, false, 1961068072599090772ULL},
        {&kM360, PageKind::Users, Image::Factory, true, 1961068072599090772ULL},
    };
    Check(cases);
}

// The two account orders share a fingerprint for each model and image, so the flag must not reach
// this page. The M350 and the M355 must agree as well.
TEST(MSeriesPagesTest, OutputsPagesShowAndStoreAsBefore) {
    const ProofCase cases[] = {
        {&kM350, PageKind::Outputs, Image::Varied, false, 7235698643417836994ULL},
        {&kM350, PageKind::Outputs, Image::Varied, true, 7235698643417836994ULL},
        {&kM350, PageKind::Outputs, Image::Factory, false, 18420468196415168634ULL},
        {&kM350, PageKind::Outputs, Image::Factory, true, 18420468196415168634ULL},
        {&kM355, PageKind::Outputs, Image::Varied, false, 7235698643417836994ULL},
        {&kM355, PageKind::Outputs, Image::Varied, true, 7235698643417836994ULL},
        {&kM355, PageKind::Outputs, Image::Factory, false, 18420468196415168634ULL},
        {&kM355, PageKind::Outputs, Image::Factory, true, 18420468196415168634ULL},
        {&kM360, PageKind::Outputs, Image::Varied, false, 3981352774323855925ULL},
        {&kM360, PageKind::Outputs, Image::Varied, true, 3981352774323855925ULL},
        {&kM360, PageKind::Outputs, Image::Factory, false, 12269796247117645626ULL},
        {&kM360, PageKind::Outputs, Image::Factory, true, 12269796247117645626ULL},
    };
    Check(cases);
}

// Here the M350 and the M355 differ on both images, so their pages cannot be swapped for each
// other. The account order still changes nothing.
TEST(MSeriesPagesTest, CommunicationsPagesShowAndStoreAsBefore) {
    const ProofCase cases[] = {
        {&kM350, PageKind::Communications, Image::Varied, false, 16087250272649113194ULL},
        {&kM350, PageKind::Communications, Image::Varied, true, 16087250272649113194ULL},
        {&kM350, PageKind::Communications, Image::Factory, false, 3799097681463831624ULL},
        {&kM350, PageKind::Communications, Image::Factory, true, 3799097681463831624ULL},
        {&kM355, PageKind::Communications, Image::Varied, false, 16436477095939674807ULL},
        {&kM355, PageKind::Communications, Image::Varied, true, 16436477095939674807ULL},
        {&kM355, PageKind::Communications, Image::Factory, false, 15952761002087013577ULL},
        {&kM355, PageKind::Communications, Image::Factory, true, 15952761002087013577ULL},
        {&kM360, PageKind::Communications, Image::Varied, false, 12913112024669694536ULL},
        {&kM360, PageKind::Communications, Image::Varied, true, 12913112024669694536ULL},
        {&kM360, PageKind::Communications, Image::Factory, false, 5135522378614470874ULL},
        {&kM360, PageKind::Communications, Image::Factory, true, 5135522378614470874ULL},
    };
    Check(cases);
}

// The M355 must give the same record as the M350 on either image, while the M360 has fingerprints
// of its own; the account order has no effect.
TEST(MSeriesPagesTest, ReportCodesPagesShowAndStoreAsBefore) {
    const ProofCase cases[] = {
        {&kM350, PageKind::ReportCodes, Image::Varied, false, 434788705254302460ULL},
        {&kM350, PageKind::ReportCodes, Image::Varied, true, 434788705254302460ULL},
        {&kM350, PageKind::ReportCodes, Image::Factory, false, 4465218087394389252ULL},
        {&kM350, PageKind::ReportCodes, Image::Factory, true, 4465218087394389252ULL},
        {&kM355, PageKind::ReportCodes, Image::Varied, false, 434788705254302460ULL},
        {&kM355, PageKind::ReportCodes, Image::Varied, true, 434788705254302460ULL},
        {&kM355, PageKind::ReportCodes, Image::Factory, false, 4465218087394389252ULL},
        {&kM355, PageKind::ReportCodes, Image::Factory, true, 4465218087394389252ULL},
        {&kM360, PageKind::ReportCodes, Image::Varied, false, 1614650439707799831ULL},
        {&kM360, PageKind::ReportCodes, Image::Varied, true, 1614650439707799831ULL},
        {&kM360, PageKind::ReportCodes, Image::Factory, false, 1567530715021743849ULL},
        {&kM360, PageKind::ReportCodes, Image::Factory, true, 1567530715021743849ULL},
    };
    Check(cases);
}

}  // namespace
}  // namespace corvane::plugin
