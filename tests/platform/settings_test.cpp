/*
 * Checks where settings and logs are stored and what the readers accept. Each test first opens a
 * temporary scope that redirects the configuration and data folders, so it must exist before any
 * store is opened. Values written through the store are read back through plain QSettings to
 * confirm their real place.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include "common/platform/appdatapaths.h"
#include "common/platform/settingsstore.h"
#include "tests/kit/tempsettingsscope.h"

using namespace corvane::platform;
using corvane::testkit::TempSettingsScope;

TEST(SettingsStoreTest, ProgramKeyRoundTripsAndLivesInTheTestScope) {
    TempSettingsScope scope;
    EXPECT_EQ(ReadSetting("LastUser", "nobody"), "nobody");
    WriteSetting("LastUser", "admin");
    EXPECT_EQ(ReadSetting("LastUser", "nobody"), "admin");
    WriteSetting("LastUser", "");
    EXPECT_EQ(ReadSetting("LastUser", "nobody"), "nobody");

    QSettings direct(kSettingsOrganisation, kSettingsApplication);
    EXPECT_TRUE(direct.fileName().startsWith(scope.ConfigFolder()))
        << direct.fileName().toStdString();
}

TEST(SettingsStoreTest, KeyPathsMapToOrganisationApplicationAndGroup) {
    TempSettingsScope scope;
    // The leading Software is dropped, the next two parts name organisation and application, and
    // the rest becomes the group: Width lands in "Window/Width" of Velmar, Corvane2.
    auto key = OpenSettingsKey("Software\\Velmar\\Corvane2\\Window", true);
    key->setValue("Width", "800");
    key->sync();
    QSettings direct("Velmar", "Corvane2");
    EXPECT_EQ(direct.value("Window/Width").toString(), "800");

    // One path lacks the leading Software, the other stops before an application; both are
    // refused.
    EXPECT_THROW(OpenSettingsKey("Velmar\\Corvane2", false), SettingsError);
    EXPECT_THROW(OpenSettingsKey("Software\\Velmar", false), SettingsError);
}

TEST(SettingsStoreTest, OpeningForWritingCreatesTheKey) {
    TempSettingsScope scope;
    auto key = OpenSettingsKey("Software\\Velmar\\Fresh", true);
    // No value has been set, so the file can only come from opening the key for writing.
    EXPECT_TRUE(QFileInfo::exists(key->fileName()));
}

TEST(SettingsStoreTest, AValueThatIsNotTextIsAnError) {
    TempSettingsScope scope;
    {
        auto key = OpenProgramSettings();
        key->setValue("Theme", QStringList{"Topaz", "Ruby"});
        key->sync();
    }
    // A list of two entries has no single text, and the reader reports it instead of answering a
    // default.
    EXPECT_THROW(ReadSetting("Theme"), SettingsError);
}

TEST(AppDataPathsTest, LogFolderIsCreatedForTheOwnerOnly) {
    TempSettingsScope scope;
    const QString folder = AppDataLogFolder();
    EXPECT_EQ(folder, scope.DataFolder() + "/Corvane/Log");
    for (const QString& path : {folder, scope.DataFolder() + "/Corvane"}) {
        QFileInfo info(path);
        ASSERT_TRUE(info.isDir());
        // An empty mask means that group and others can neither read nor write. The parent folder
        // is held to the same rule as the log folder.
        EXPECT_EQ(info.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                        QFileDevice::WriteGroup | QFileDevice::WriteOther),
                  QFileDevice::Permissions());
    }
}
