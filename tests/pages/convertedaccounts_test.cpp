// An account converted along each conversion step that ends in one of the older builds opens in
// that build: every page shows, and a load and store of every item of every page keeps the
// converted image but for the bytes listed, which the converter writes with values the older page
// cannot show.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "abi/converter.h"
#include "converter/upgradedowngrade.h"
#include "database/clientdatabase.h"
#include "plugin/builds/buildprofiles.h"
#include "tests/host/pluginhost.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/pages/layoutimage.h"

namespace corvane::testhost {
namespace {

constexpr std::size_t kConvertedWorkBuffer = 10000;

struct ConvertedStep {
    const char* from;
    const char* to;
    // Address -> the value the build's pages store where the converter left another.
    std::map<std::size_t, uint8_t> rewritten;
};
void PrintTo(const ConvertedStep& c, std::ostream* out) {
    *out << c.from << " to " << c.to;
}

// "2.10" as the converter's number.
float ConvertedVersionNumber(const char* text) {
    return float(text[0] - '0') + float(text[2] - '0') / 10.0f + float(text[3] - '0') / 100.0f;
}

// The factory image of `from` converted to `to` through a copy of the shipped database.
std::vector<uint8_t> ConvertedFactoryImage(const ConvertedStep& step) {
    QTemporaryDir folder;
    const std::filesystem::path path =
        std::filesystem::path(folder.path().toStdString()) / database::kClientDatabaseFileName;
    std::filesystem::copy_file(BinFolder() / database::kClientDatabaseFileName, path);
    std::vector<uint8_t> source = corvane::testing::LoadLayoutImage("V90", step.from).image;
    source.resize(kConvertedWorkBuffer, 0);
    std::vector<uint8_t> result(kConvertedWorkBuffer, 0);
    const std::string databasePath = path.string();
    const ConverterHost host{databasePath.c_str(), nullptr, nullptr};
    const int32_t answer = converter::UpgradeDowngradeImage(
        ConvertedVersionNumber(step.from), ConvertedVersionNumber(step.to), source.data(),
        result.data(), "V90", &host);
    EXPECT_EQ(answer, CORVANE_CONVERT_OK);
    const std::string module = std::string("GUIV90") + step.to[0] + step.to[2] + step.to[3];
    result.resize(std::size_t(plugin::RequireBuildProfile(module).imageLength));
    return result;
}

// Every tab and every item of every list of the shown page, so each item is loaded and stored.
void VisitConvertedPage(QWidget& panel) {
    for (QWidget* page : panel.findChildren<QWidget*>()) {
        if (!page->inherits("corvane::plugin::TfrmBasic") || !page->isVisible()) {
            continue;
        }
        for (QTabWidget* tabs : page->findChildren<QTabWidget*>()) {
            for (int tab = 0; tab < tabs->count(); ++tab) {
                tabs->setCurrentIndex(tab);
            }
        }
        for (QTreeWidget* tree : page->findChildren<QTreeWidget*>()) {
            for (int item = 0; item < tree->topLevelItemCount(); ++item) {
                tree->setCurrentItem(tree->topLevelItem(item));
            }
        }
    }
}

class ConvertedAccounts : public ::testing::TestWithParam<ConvertedStep> {};

TEST_P(ConvertedAccounts, OpenInTheirBuildAndKeepTheConvertedImage) {
    const ConvertedStep& step = GetParam();
    const std::vector<uint8_t> converted = ConvertedFactoryImage(step);
    testkit::MessageBoxRecorder boxes;
    HostAccount account;
    account.moduleTag = std::string("V90") + step.to[0] + step.to[2] + step.to[3];
    account.firmware = step.to;
    account.initialImage = converted;
    account.imageLength = int32_t(converted.size());
    account.pageKeys = {u"AM_SYSSET",   u"AM_ZONESET",   u"AM_OUTPUTSSET", u"AM_USERSET",
                        u"AM_COMMSSET", u"AM_REPORTSET", u"AM_PARTSET",    u"AM_KEYPADSET"};
    PluginHost host(account);
    ASSERT_EQ(host.Initialise(), 1);
    host.Panel().show();
    ASSERT_EQ(host.Plugin().DisplayGUI(), 1);
    for (const char* button : {"btnSystem", "btnZones", "btnPartitions", "btnKeypads", "btnOutputs",
                               "btnUsers", "btnComms", "btnReportCodes"}) {
        auto* page = host.Panel().findChild<QPushButton*>(QLatin1String(button));
        ASSERT_NE(page, nullptr) << button;
        page->click();
        VisitConvertedPage(host.Panel());
    }
    const std::vector<uint8_t> image = host.CurrentImage(int32_t(converted.size()));
    std::map<std::size_t, uint8_t> rewritten;
    for (std::size_t a = 0; a < converted.size(); ++a) {
        if (image[a] != converted[a]) {
            rewritten[a] = image[a];
        }
    }
    EXPECT_EQ(rewritten, step.rewritten);
    EXPECT_TRUE(boxes.Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ConvertedAccounts,
    ::testing::Values(ConvertedStep{"2.10", "2.30", {}}, ConvertedStep{"2.30", "2.10", {}},
                      ConvertedStep{"2.00", "2.10", {}}, ConvertedStep{"2.10", "2.00", {}},
                      ConvertedStep{"1.08", "2.00", {}}, ConvertedStep{"2.00", "1.08", {}},
                      ConvertedStep{"1.06", "1.08", {}}, ConvertedStep{"1.08", "1.06", {}},
                      ConvertedStep{"1.05", "1.06", {}}, ConvertedStep{"1.06", "1.05", {}}),
    [](const auto& info) {
        std::string name = std::string(info.param.from) + "to" + info.param.to;
        std::erase(name, '.');
        return name;
    });

}  // namespace
}  // namespace corvane::testhost
