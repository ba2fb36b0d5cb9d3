// Where the lists and edits of stacked group boxes stand once a page is laid out: tests of pages
// whose groups line their controls up read the x of each one beside a label.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QWidget>
#include <initializer_list>
#include <map>
#include <string>

namespace corvane::testing {

// Shows `page` (with `tab` current when given) and lets every layout settle.
inline void LayOut(QWidget* page, QWidget* tab = nullptr) {
    page->resize(1100, 800);
    page->show();
    if (tab != nullptr) {
        if (auto* tabs = qobject_cast<QTabWidget*>(tab->parentWidget()->parentWidget())) {
            tabs->setCurrentWidget(tab);
        }
    }
    for (int pass = 0; pass < 4; ++pass) {
        QApplication::processEvents();
    }
}

// The x on `page` of each list, edit and spin box that stands right of the label column (grid
// column 1) of a group box laid out in `column`, by the control's name.
inline std::map<std::string, int> BesideLabelXs(const QWidget* page, const QWidget* column) {
    std::map<std::string, int> xs;
    const QLayout* layout = column->layout();
    for (int index = 0; layout != nullptr && index < layout->count(); ++index) {
        const auto* group = qobject_cast<const QGroupBox*>(layout->itemAt(index)->widget());
        const auto* grid = group != nullptr ? qobject_cast<QGridLayout*>(group->layout()) : nullptr;
        for (int item = 0; grid != nullptr && item < grid->count(); ++item) {
            int row = 0;
            int at = 0;
            int rows = 0;
            int columns = 0;
            grid->getItemPosition(item, &row, &at, &rows, &columns);
            const QWidget* control = grid->itemAt(item)->widget();
            if (at == 1 && columns == 1 &&
                (qobject_cast<const QComboBox*>(control) != nullptr ||
                 qobject_cast<const QLineEdit*>(control) != nullptr ||
                 qobject_cast<const QSpinBox*>(control) != nullptr)) {
                xs[control->objectName().toStdString()] = control->mapTo(page, QPoint(0, 0)).x();
            }
        }
    }
    return xs;
}

// With `tab` of `page` shown, each of its named columns stands its controls beside labels at one
// x; a column holds at least two of them.
inline void ExpectLinedUp(QWidget* page, const char* tab,
                          std::initializer_list<const char*> columns) {
    LayOut(page, page->findChild<QWidget*>(QLatin1String(tab)));
    for (const char* name : columns) {
        const QWidget* column = page->findChild<QWidget*>(QLatin1String(name));
        ASSERT_NE(column, nullptr) << name;
        const std::map<std::string, int> xs = BesideLabelXs(page, column);
        ASSERT_GE(xs.size(), 2u) << name;
        for (const auto& [control, x] : xs) {
            EXPECT_EQ(x, xs.begin()->second)
                << name << ": " << control << " and " << xs.begin()->first;
        }
    }
}

}  // namespace corvane::testing
