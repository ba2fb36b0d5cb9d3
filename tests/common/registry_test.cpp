/*
 * Checks how ReadRegistryString maps a registry-style key path onto QSettings, and when it falls
 * back to the caller's default. The tests prepare and inspect the same store through QSettings
 * directly, inside a temporary settings scope.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include "common/core/guiutilities.h"
#include "common/platform/settingsstore.h"
#include "tests/kit/qtprinters.h"
#include "tests/kit/tempsettingsscope.h"

using corvane::common::ReadRegistryString;
using corvane::platform::SettingsError;

namespace {

const QString kKey = QStringLiteral("Software\\Velmar\\Corvane2");

// The default is handed back but not stored: the file exists afterwards and holds no values.
TEST(ReadRegistryStringTest, AMissingKeyGivesTheDefaultAndIsCreatedEmpty) {
    corvane::testkit::TempSettingsScope scope;
    const QString file = corvane::platform::OpenSettingsKey(kKey, false)->fileName();
    ASSERT_FALSE(QFileInfo::exists(file));

    EXPECT_EQ(ReadRegistryString(kKey, "LastComm", "/dev/ttyUSB0"), "/dev/ttyUSB0");
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_TRUE(QSettings("Velmar", "Corvane2").allKeys().isEmpty());
}

TEST(ReadRegistryStringTest, OnlyANonEmptyTextReplacesTheDefault) {
    corvane::testkit::TempSettingsScope scope;
    {
        // The inner block ends this object before the reads, and its destructor writes pending
        // changes out.
        QSettings key("Velmar", "Corvane2");
        key.setValue("LastModemComm", "");
        key.setValue("LastDirectComm", "/dev/ttyS1");
        key.setValue("Connection/LastNUBOComm", "/dev/ttyACM0");
    }
    const struct {
        QString key;
        QString value;
        QString expected;
    } cases[] = {
        {kKey, "LastComm", "default"},
        {kKey, "LastModemComm", "default"},
        {kKey, "LastDirectComm", "/dev/ttyS1"},
        {kKey + "\\Connection", "LastNUBOComm", "/dev/ttyACM0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadRegistryString(c.key, c.value, "default"), c.expected)
            << c.value.toStdString();
    }
}

// A list is reported as an error instead of being replaced by the default, unlike a missing or
// empty value.
TEST(ReadRegistryStringTest, AValueThatIsNotTextPassesTheErrorOn) {
    corvane::testkit::TempSettingsScope scope;
    QSettings("Velmar", "Corvane2").setValue("LastComm", QStringList{"/dev/ttyS0", "/dev/ttyS1"});
    EXPECT_THROW(ReadRegistryString(kKey, "LastComm", "default"), SettingsError);
}

}  // namespace
