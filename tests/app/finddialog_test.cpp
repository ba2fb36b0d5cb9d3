// The find dialog: its request, the results its buttons close with, and captions that fit.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/formfind.h"
#include "common/windows/modalresult.h"

namespace corvane::app {
namespace {

// A child that is not found is reported with its name, yet the null pointer is still returned, so
// a caller that uses it at once crashes instead of going on. An ASSERT cannot stand here, because
// it returns without a value.
template <typename T>
T* Child(QWidget& dialog, const char* name) {
    T* child = dialog.findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

TEST(FindDialog, FindIsTheDefaultAndClosesWithOKAndTheRequest) {
    TfrmFind dialog(nullptr);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Find"));
    auto* text = Child<QLineEdit>(dialog, "txtFindText");
    text->setFocus();
    text->setText(QStringLiteral("Smith & Co"));
    Child<QCheckBox>(dialog, "chkWholeWords")->setChecked(true);
    // Return in the text box reaches the default button.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the result can be read on the next line
    // without running an event loop.
    QApplication::sendEvent(text, &press);
    EXPECT_EQ(dialog.result(), windows::mrOk);
    const FindRequest request = dialog.Request();
    EXPECT_EQ(request.text, QStringLiteral("Smith & Co"));
    EXPECT_FALSE(request.caseSensitive);
    EXPECT_TRUE(request.wholeWords);

    TfrmFind cancelled(nullptr);
    cancelled.show();
    Child<QCheckBox>(cancelled, "chkCaseSensitive")->setChecked(true);
    Child<QPushButton>(cancelled, "btnFindCancel")->click();
    EXPECT_EQ(cancelled.result(), windows::mrCancel);
    // Cancelling does not reset the request: the tick is still reported. Callers must therefore go
    // by the dialog's result, not by the request, to know whether to search.
    EXPECT_TRUE(cancelled.Request().caseSensitive);
}

TEST(FindDialog, EveryCaptionFitsItsControl) {
    TfrmFind dialog(nullptr);
    dialog.show();
    const std::pair<const char*, const char*> captions[] = {
        {"chkCaseSensitive", "Match case"},
        {"chkWholeWords", "Whole words only"},
        {"btnFindText", "Find"},
        {"btnFindCancel", "Cancel"},
    };
    for (const auto& [name, caption] : captions) {
        auto* button = Child<QAbstractButton>(dialog, name);
        EXPECT_EQ(button->text(), QLatin1String(caption));
        // The size hint follows the font and style in use, so a width below it means a caption
        // that is cut off.
        EXPECT_GE(button->width(), button->sizeHint().width()) << name;
    }
    EXPECT_EQ(Child<QGroupBox>(dialog, "grpFindConditions")->title(), QStringLiteral("Conditions"));
    bool labelled = false;
    // One and the same label has to carry the text, have the text box as its buddy and be wide
    // enough. The buddy is looked up only once the text matches.
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        labelled = labelled || (label->text() == QStringLiteral("Text to find:") &&
                                label->buddy() == Child<QLineEdit>(dialog, "txtFindText") &&
                                label->width() >= label->sizeHint().width());
    }
    EXPECT_TRUE(labelled);
}

}  // namespace
}  // namespace corvane::app
