// What the input controls inside a container show, as one text: a page compares it with the
// text taken right after a load to tell whether the user changed anything there. An area the user
// left alone is not stored, so values its controls cannot show (an odd length byte, a time no
// clock shows, a delay beyond its spin box) stay as the panel has them. The partial-transfer boxes
// do not count. GUI thread only.
#pragma once

#include <QString>
#include <QWidget>

namespace corvane::plugin::pages {

QString ControlSnapshot(const QWidget* container);

}  // namespace corvane::plugin::pages
