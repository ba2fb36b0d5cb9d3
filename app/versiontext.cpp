/*
 * Cuts a version text in two by position alone, without checking that the parts are numbers.
 */
#include "app/versiontext.h"

namespace corvane::app {

void SplitVersionText(const QString& fileVersion, QString& version, QString& build) {
    const qsizetype dot = fileVersion.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) {
        version = fileVersion;
        return;
    }
    // Taken before `version` is written, so a caller may pass one string as both `fileVersion` and
    // `version`.
    build = fileVersion.mid(dot + 1);
    version = fileVersion.left(dot);
}

}  // namespace corvane::app
