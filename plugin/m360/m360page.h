// The base of the six M360 programming pages: an M-series page on the image addressed by byte
// (one value a byte) that carries the boxes of its page kind's sections.
#pragma once

#include <QString>
#include <span>

#include "plugin/core/pagekind.h"
#include "plugin/pages/kit/mseriespage.h"

namespace corvane::plugin::m360 {

class M360Page : public pages::MSeriesPage {
    Q_OBJECT
public:
    M360Page(const PageArguments& arguments, PageKind kind,
             std::span<const pages::ControlDecl> controls);
};

// The caption of a panel up to and including its first '-' (nothing when it has none), a blank
// and `item`.
QString CaptionAfterDash(const QString& caption, const QString& item);

}  // namespace corvane::plugin::m360
