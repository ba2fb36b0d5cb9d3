// Work held back until the first window has painted.
#include "common/gui/afterfirstpaint.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <memory>

namespace corvane::gui {
namespace {

// Counts its paint events, so that the test can tell whether the callback ran before or after the
// first one.
class PaintCountingWindow final : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* /*event*/) override { ++paints; }
};

TEST(RunAfterFirstPaintTest, RunsOnceAfterAWindowHasPaintedAndNeverAfterItsContextWent) {
    QObject context;
    int runs = 0;
    int paintsWhenRun = -1;
    PaintCountingWindow window;
    RunAfterFirstPaint(&context, [&] {
        ++runs;
        paintsWhenRun = window.paints;
    });
    // This context is destroyed before a window paints, so its callback must be dropped.
    auto dropped = std::make_unique<QObject>();
    bool droppedRan = false;
    RunAfterFirstPaint(dropped.get(), [&droppedRan] { droppedRan = true; });
    dropped.reset();

    QApplication::processEvents();
    EXPECT_EQ(runs, 0) << "no window has painted yet";

    window.resize(40, 30);
    window.show();
    // Painting may take several rounds of the event loop; the limit keeps a failure from hanging
    // the test.
    for (int turn = 0; turn < 100 && runs == 0; ++turn) {
        QApplication::processEvents();
    }
    EXPECT_EQ(runs, 1);
    EXPECT_GT(paintsWhenRun, 0);
    // Asks for another paint, which must not run the callback again.
    window.update();
    for (int turn = 0; turn < 5; ++turn) {
        QApplication::processEvents();
    }
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(droppedRan);
}

}  // namespace
}  // namespace corvane::gui
