// The base of the M350's and the M355's programming pages: an M-series page on a working image of
// hexadecimal characters, one a location, that carries the boxes of its page kind's sections (the
// two models share their section table).
#pragma once

#include <span>

#include "plugin/core/pagekind.h"
#include "plugin/pages/kit/mseriespage.h"

namespace corvane::plugin::m350 {

class M35xPage : public pages::MSeriesPage {
    Q_OBJECT
public:
    M35xPage(const PageArguments& arguments, PageKind kind,
             std::span<const pages::ControlDecl> controls,
             pagekit::DigitForm form = pagekit::DigitForm::HexCharacter);
};

}  // namespace corvane::plugin::m350
