// The application's window icon waits for the first window's paint.
#include "common/gui/windowicon.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintEvent>
#include <QPixmap>
#include <QWidget>

namespace corvane::gui {
namespace {

// One solid colour, so any single pixel identifies the icon.
QIcon Filled(Qt::GlobalColor colour) {
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

class CountedWindow final : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* /*event*/) override { ++paints; }
};

TEST(WindowIconTest, TheIconComesAfterTheFirstWindowHasPaintedAndTheLastOneAsked) {
    // The icon belongs to the whole application, so it is cleared here and again at the end.
    QApplication::setWindowIcon(QIcon());
    SetWindowIconAfterFirstPaint(Filled(Qt::red));
    SetWindowIconAfterFirstPaint(Filled(Qt::blue));
    // Handling events alone must not apply the icon while no window exists.
    QApplication::processEvents();
    EXPECT_TRUE(QApplication::windowIcon().isNull()) << "no window has painted yet";

    CountedWindow window;
    window.resize(40, 30);
    window.show();
    // Painting may take several rounds of events; the limit of 100 turns a missing icon into a
    // failure instead of a hang.
    for (int turn = 0; turn < 100 && QApplication::windowIcon().isNull(); ++turn) {
        QApplication::processEvents();
    }
    EXPECT_GT(window.paints, 0);
    ASSERT_FALSE(QApplication::windowIcon().isNull());
    // Blue was requested last and must have replaced red.
    EXPECT_EQ(QApplication::windowIcon().pixmap(16, 16).toImage().pixelColor(8, 8),
              QColor(Qt::blue));
    QApplication::setWindowIcon(QIcon());
}

}  // namespace
}  // namespace corvane::gui
