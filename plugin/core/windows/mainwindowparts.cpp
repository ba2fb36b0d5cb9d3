/*
 * Builds the widgets that plug-in main windows share and wires only what is common to them: the
 * click of a page button and the visibility of a page's scroll area. Placing the buttons, the page
 * area and the status box is left to the caller.
 */
#include "plugin/core/windows/mainwindowparts.h"

#include <QEvent>
#include <QGridLayout>
#include <QScrollArea>
#include <QString>

#include "plugin/core/windows/exceptiondisplay.h"

namespace corvane::plugin {

namespace {

// Shows and hides the scroll area with the page it holds.
class PageVisibility : public QObject {
public:
    // A child of the scroll area, so the filter is deleted with it and scroll_ cannot dangle.
    PageVisibility(QScrollArea* scroll, QWidget* page) : QObject(scroll), scroll_(scroll) {
        page->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        // The ToParent events follow the page's own show and hide calls even while the window is
        // not visible; plain show events would miss those changes.
        if (event->type() == QEvent::ShowToParent) {
            scroll_->show();
        } else if (event->type() == QEvent::HideToParent) {
            scroll_->hide();
        }
        return false;
    }

private:
    QScrollArea* scroll_;
};

}  // namespace

QPushButton* AddPageButton(QWidget* column, const char* name, const char* caption,
                           IPluginMainWindow& window) {
    auto* button = new QPushButton(QString::fromLatin1(caption), column);
    button->setObjectName(QString::fromLatin1(name));
    button->setCheckable(true);
    button->setAutoDefault(false);
    // `window` is captured by reference and must outlive the column. Because the toggle is undone
    // first, a click that throws before the window touches its buttons leaves them as they were.
    QObject::connect(button, &QPushButton::clicked, column, [&window, button] {
        // Undo the toggle of the click itself.
        button->setChecked(!button->isChecked());
        RunReportingExceptions([&] { window.btnPanelButtonClick(button); });
    });
    return button;
}

QFrame* AddPageArea(QWidget* window) {
    auto* area = new QFrame(window);
    area->setObjectName(QStringLiteral("MainPanel"));
    auto* pages = new QGridLayout(area);
    pages->setContentsMargins(0, 0, 0, 0);
    return area;
}

void AddPageToArea(QFrame* area, QWidget* page) {
    auto* scroll = new QScrollArea(area);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // setWidget reparents the page, which can change its hidden state, so the state is read before
    // and put back after.
    const bool hidden = page->isHidden();
    scroll->setWidget(page);
    // Installed after setWidget, so events of the reparenting do not reach the scroll area. Its
    // state is then set explicitly, since setHidden sends no event when nothing changes.
    new PageVisibility(scroll, page);
    page->setHidden(hidden);
    scroll->setHidden(hidden);
    // Every page shares cell 0,0. The cast relies on `area` coming from AddPageArea, which gives
    // it a grid layout.
    static_cast<QGridLayout*>(area->layout())->addWidget(scroll, 0, 0);
}

// Children have fixed positions inside the 360 wide panel: 44 + 272 + 44 for the animation, 16 +
// 328 + 16 for the label and bar.
TransferStatusView AddTransferStatusBox(QWidget* window, const char* animationFrame) {
    TransferStatusView box;
    box.panel = new QFrame(window);
    box.panel->setObjectName(QStringLiteral("pnlStatus"));
    box.panel->setFrameShape(QFrame::Panel);
    box.panel->setFrameShadow(QFrame::Raised);
    box.panel->setAutoFillBackground(true);
    // Room for the longest status line with its time left, on two lines when it must.
    box.panel->resize(360, 184);
    box.panel->setVisible(false);
    auto* frame = new QFrame(box.panel);
    frame->setObjectName(QString::fromLatin1(animationFrame));
    frame->setGeometry(44, 10, 272, 62);
    box.animation = new CopyAnimation(frame);
    box.animation->setObjectName(QStringLiteral("animMain"));
    box.animation->setGeometry(0, 1, 272, 60);
    box.status = new QLabel(QStringLiteral("Status"), box.panel);
    box.status->setObjectName(QStringLiteral("lblStatus"));
    box.status->setWordWrap(true);
    box.status->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    box.status->setGeometry(16, 74, 328, 34);
    box.progress = new QProgressBar(box.panel);
    box.progress->setObjectName(QStringLiteral("progStatus"));
    box.progress->setGeometry(16, 112, 328, 20);
    box.cancel = new QPushButton(QStringLiteral("Cancel"), box.panel);
    box.cancel->setObjectName(QStringLiteral("btnCancel"));
    box.cancel->setGeometry(142, 144, 75, 28);
    return box;
}

}  // namespace corvane::plugin
