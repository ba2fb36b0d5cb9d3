// The program's version text split as the main window shows it.
#pragma once

#include <QString>

namespace corvane::app {

// Splits "2.1.0.7" at its last "." into the version "2.1.0" and the build "7". A text without
// "." becomes the version whole and leaves `build` as it was.
void SplitVersionText(const QString& fileVersion, QString& version, QString& build);

}  // namespace corvane::app
