// A list of rows in columns with a caption per column (the header), selected by whole rows. Its
// column captions are the header item's texts.
#pragma once

#include <QTreeWidget>

namespace corvane::gui {

class ListView : public QTreeWidget {
    Q_OBJECT
public:
    explicit ListView(QWidget* parent = nullptr);
};

}  // namespace corvane::gui
