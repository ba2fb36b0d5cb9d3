// The M-series pages of every build over its factory image and over an image of varied bytes: a
// load, a walk over every item and a store give exactly the image and the shown values recorded
// for them, so a page rebuilt on other foundations keeps what it stores and shows.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QCryptographicHash>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimeEdit>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "abi/records.h"
#include "plugin/core/forms/formbuilder.h"
#include "plugin/m350/m350pages.h"
#include "plugin/m355/hexdigitimage.h"
#include "plugin/m355/m355pages.h"
#include "plugin/m360/m360pages.h"
#include "plugin/m360/m360sections.h"
#include "plugin/pages/kit/mseriespage.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/pages/layoutimage.h"

namespace corvane::plugin {
namespace {

// The length the M350 and M355 pages are told. Their buffers are one byte longer, and the digest
// covers that byte too, so a change to it would show.
constexpr uint32_t kM35xPagesImageLength = 260;

// Every named control's shown state, one line each, in the order of the objects.
std::string ShownValues(const QWidget& page) {
    // The text depends on the object tree: adding, renaming or reordering named controls changes
    // the digests even when the stored bytes stay the same. Qt names some inner widgets itself,
    // such as the line edit of a spin box, and those are listed as well.
    std::string text;
    for (const QWidget* control : page.findChildren<QWidget*>()) {
        if (control->objectName().isEmpty()) {
            continue;
        }
        // isEnabled also takes in the parents, so disabling a group turns the lines of the
        // controls inside it to "off".
        QString line = control->objectName() + (control->isEnabled() ? " on" : " off");
        if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
            line += button->isChecked() ? " ticked" : " clear";
        } else if (const auto* list = qobject_cast<const QComboBox*>(control)) {
            // Only the index is recorded: a change of item texts alone does not show in this line,
            // while a value without an item shows as -1.
            line += QStringLiteral(" %1").arg(list->currentIndex());
        } else if (const auto* time = qobject_cast<const QTimeEdit*>(control)) {
            line += QLatin1Char(' ') + time->time().toString();
        } else if (const auto* spin = qobject_cast<const QSpinBox*>(control)) {
            line += QStringLiteral(" %1").arg(spin->value());
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
            line += QLatin1Char(' ') + edit->text();
        } else if (const auto* group = qobject_cast<const QGroupBox*>(control)) {
            line += QLatin1Char(' ') + group->title();
        } else {
            line += QLatin1Char(' ') + forms::Caption(control);
        }
        text += line.toStdString() + '\n';
    }
    return text;
}

// Keeps 16 hexadecimal characters, the first 64 bits of the SHA-256 hash: enough to notice a
// difference, but not to tell what changed.
std::string Digest(const std::string& text) {
    return QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Sha256)
        .toHex()
        .left(16)
        .toStdString();
}

// One build's page over one image.
struct PageImageCase {
    const char* what;
    // Pages and images are made by functions called from the test body, so building the static
    // table reads no layout file.
    std::function<PageConstructors()> pages;
    PageKind kind;
    std::function<std::vector<uint8_t>()> image;
    uint32_t length;
    // Recorded: the image after the walk and the store, and what every item showed.
    const char* imageDigest;
    const char* shownDigest;
};

// With `values` set, the factory bytes are turned into hexadecimal digit characters first. The
// conversion is given 260 bytes, so the extra last byte is left at the 0 it was created with.
std::vector<uint8_t> M35xFactory(const char* panel, const char* firmware, bool values) {
    std::vector<uint8_t> image = corvane::testing::LoadLayoutImage(panel, firmware).image;
    image.resize(kM35xPagesImageLength + 1, 0);
    if (values) {
        std::vector<uint8_t> digits(image.size(), 0);
        m355::ValuesToHexDigits(image.data(), digits.data(), kM35xPagesImageLength);
        image = digits;
    }
    return image;
}

// Characters of either case, other characters and bytes, never the same twice in a row.
std::vector<uint8_t> M35xVaried() {
    static constexpr char kCharacters[] = "0123456789abcdefABCDEF xz\x7f";
    std::vector<uint8_t> image(kM35xPagesImageLength + 1, 0);
    for (size_t i = 0; i < image.size(); ++i) {
        // The list has 26 characters, and 11 shares no factor with 26, so the index steps through
        // the whole list; the remainder also keeps the terminator out. Item 1 takes index 11, 'b'.
        // Where i % 7 is 3 a raw byte is used instead: item 3 gives 3 * 29 + 128 = 215, and item
        // 10 gives 418, cut to 162.
        image[i] = i % 7 == 3 ? uint8_t(i * 29 + 128) : uint8_t(kCharacters[(i * 11) % 26]);
    }
    return image;
}

std::vector<uint8_t> M360Varied() {
    std::vector<uint8_t> image(size_t(m360::kImageLength), 0);
    for (size_t i = 0; i < image.size(); ++i) {
        // 37 is odd, so a block of 256 bytes holds each value once. i / 256 shifts the next block
        // by one, so byte 0 is 11 and byte 256 is 12, and a page reading the wrong block gets
        // other values.
        image[i] = uint8_t(i * 37 + i / 256 + 11);
    }
    return image;
}

std::vector<uint8_t> M360Factory() {
    std::vector<uint8_t> image = corvane::testing::LoadLayoutImage("M360", "1.00").image;
    image.resize(size_t(m360::kImageLength), 0);
    return image;
}

// For a given model the two factory rows share one image digest: the zones page and the system
// page leave the same bytes behind. The zones pages of M350 and M355 also share their shown
// digests, though their images differ. A change that parts such a pair has touched just one page
// or model.
const PageImageCase kPageImageCases[] = {
    {"M350 1.04 zones, factory", m350::M350Pages, PageKind::Zones,
     [] { return M35xFactory("M350", "1.04", false); }, kM35xPagesImageLength, "866d7dd886d83f4b",
     "a1df5e3da7d56460"},
    {"M350 1.04 zones, varied", m350::M350Pages, PageKind::Zones, M35xVaried, kM35xPagesImageLength,
     "3ce7c81f01948ad9", "d69af63037a17ff4"},
    {"M355 1.02 zones, factory", m355::M355Pages, PageKind::Zones,
     [] { return M35xFactory("M355", "1.02", true); }, kM35xPagesImageLength, "fde02cf2a0cc9135",
     "a1df5e3da7d56460"},
    {"M355 1.02 zones, varied", m355::M355Pages, PageKind::Zones, M35xVaried, kM35xPagesImageLength,
     "32e5e9bd30e5a918", "d69af63037a17ff4"},
    {"M360 1.00 zones, factory", m360::Pages, PageKind::Zones, M360Factory,
     uint32_t(m360::kImageLength), "f9a522af3b649730", "145593e841768aa2"},
    {"M360 1.00 zones, varied", m360::Pages, PageKind::Zones, M360Varied,
     uint32_t(m360::kImageLength), "33d2af2439f93b74", "505e44c1b26b6cc0"},

    {"M350 1.04 system, factory", m350::M350Pages, PageKind::SystemConfiguration,
     [] { return M35xFactory("M350", "1.04", false); }, kM35xPagesImageLength, "866d7dd886d83f4b",
     "634bd070159c5508"},
    {"M350 1.04 system, varied", m350::M350Pages, PageKind::SystemConfiguration, M35xVaried,
     kM35xPagesImageLength, "66ac23c34abcafcc", "c0162f08987a9588"},
    {"M355 1.02 system, factory", m355::M355Pages, PageKind::SystemConfiguration,
     [] { return M35xFactory("M355", "1.02", true); }, kM35xPagesImageLength, "fde02cf2a0cc9135",
     "c8db4a5ab1ce387b"},
    {"M355 1.02 system, varied", m355::M355Pages, PageKind::SystemConfiguration, M35xVaried,
     kM35xPagesImageLength, "87ed10e0393fc816", "a4de525d4a202562"},
    {"M360 1.00 system, factory", m360::Pages, PageKind::SystemConfiguration, M360Factory,
     uint32_t(m360::kImageLength), "f9a522af3b649730", "145d12684d9f9239"},
    {"M360 1.00 system, varied", m360::Pages, PageKind::SystemConfiguration, M360Varied,
     uint32_t(m360::kImageLength), "f10422c1a6eeec01", "3fb0feba7b22bc41"},
};

TEST(MSeriesPageImages, EachPageStoresAndShowsWhatWasRecordedForItsImages) {
    // Lives across the cases and is there before the first page is made, so boxes raised while a
    // page is constructed are recorded too.
    testkit::MessageBoxRecorder boxes;
    for (const PageImageCase& c : kPageImageCases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> image = c.image();
        Account account{};
        PageArguments arguments;
        // The page works on this buffer through a raw pointer. `image` and `account` are declared
        // before `made` and so outlive the page, and the vector must not be resized while the page
        // exists.
        arguments.image = image.data();
        arguments.imageLength = c.length;
        arguments.account = &account;
        std::unique_ptr<TfrmBasic> made(c.pages().at(c.kind)(arguments));
        auto* page = dynamic_cast<pages::MSeriesPage*>(made.get());
        // A failed assertion leaves the whole test, so the cases after this one do not run.
        ASSERT_NE(page, nullptr);
        page->LoadFromImage();
        std::string shown = ShownValues(*page);
        for (QTreeWidget* tree : page->findChildren<QTreeWidget*>()) {
            for (int32_t item = 0; item < tree->topLevelItemCount(); ++item) {
                // Changing the current item emits the tree's signals as a user's selection would,
                // so the page's own handlers run between two snapshots. Only top-level items are
                // visited, and a page without a tree adds nothing here.
                tree->setCurrentItem(tree->topLevelItem(item));
                shown += ShownValues(*page);
            }
        }
        page->StoreToImage();
        // Loading again after the store records how the page shows its own output, which catches a
        // value that is stored in one form and read back in another.
        page->LoadFromImage();
        shown += ShownValues(*page);
        // Message boxes go in after the control states, so an added, dropped or reworded message
        // changes the shown digest.
        for (const testkit::RecordedMessageBox& box : boxes.Boxes()) {
            shown += (box.caption + QLatin1String(": ") + box.text).toStdString() + '\n';
        }
        // Without this the next case would record these boxes again.
        boxes.Clear();
        // Built from the iterators, so zero bytes inside the image do not cut the text short.
        const std::string stored(image.begin(), image.end());
        EXPECT_EQ(Digest(stored), c.imageDigest);
        // Prints the full text on a mismatch, since the digest alone cannot say which control
        // differs.
        EXPECT_EQ(Digest(shown), c.shownDigest) << shown;
    }
}

}  // namespace
}  // namespace corvane::plugin
