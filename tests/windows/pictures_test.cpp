#include "common/windows/pictures.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>

namespace corvane::windows {
namespace {

// The application icon is painted when a size is asked for: each size must come out whole,
// at that size, with the picture on it, and a copy of the icon must paint the same.
TEST(ApplicationIconTest, PaintsEverySizeAskedFor) {
    const QIcon icon = ApplicationIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_TRUE(icon.availableSizes().contains(QSize(256, 256)));
    const QIcon copy = icon;
    for (const int side : {16, 20, 48, 256}) {
        const QImage image = icon.pixmap(QSize(side, side)).toImage();
        ASSERT_EQ(image.size(), QSize(side, side)) << side;
        EXPECT_EQ(qAlpha(image.pixel(side / 2, side / 2)), 255) << side;
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << side;
        EXPECT_EQ(copy.pixmap(QSize(side, side)).toImage(), image) << side;
    }
    const QImage normal = icon.pixmap(QSize(32, 32)).toImage();
    const QImage disabled = icon.pixmap(QSize(32, 32), QIcon::Disabled).toImage();
    EXPECT_NE(normal, disabled);
}

}  // namespace
}  // namespace corvane::windows
