// Keeps a page's item tree from being shown without a selection: each time the page is shown,
// after the page's own show handler, the tree's first item is selected when none is. The page owns
// the resetter (it is a child of the page). GUI thread only.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTreeWidget>

#include "plugin/core/windows/basicform.h"

namespace corvane::plugin {

class ListResetter : public QObject {
    Q_OBJECT
public:
    // Takes the page's current show handler and installs its own in its place.
    ListResetter(TfrmBasic* page, QTreeWidget* tree);

private:
    void PageShown();

    QPointer<QTreeWidget> tree_;
    TfrmBasic::ShowHandler previous_;
};

}  // namespace corvane::plugin
