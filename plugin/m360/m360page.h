// The base of the six M360 programming pages: an M-series page on the image addressed by byte
// (one value a byte) that carries the boxes of its page kind's sections.
#pragma once

#include <span>

#include "plugin/core/pagekind.h"
#include "plugin/pages/kit/mseriespage.h"

namespace corvane::plugin::m360 {

// The partial-transfer sections of a page kind, as the pages carry them.
std::vector<pagekit::SectionDecl> M360SectionDecls(PageKind kind);

class M360Page : public pages::MSeriesPage {
    Q_OBJECT
public:
    M360Page(const PageArguments& arguments, PageKind kind,
             std::span<const pages::ControlDecl> controls);
};

}  // namespace corvane::plugin::m360
