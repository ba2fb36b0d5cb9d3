// The M355's system configuration page: the family's page over the M350's design on the M355's
// form.
#pragma once

#include <vector>

#include "plugin/pages/kit/pageforms.h"
#include "plugin/pages/mseries/systempage.h"

namespace corvane::plugin::m355 {

// No rings before answer with fax defeat, no line-monitoring box, two buzzer options.
pages::FormVariant M355SystemVariant();

class TfrmSystemConfigurationM355 : public pages::mseries::TfrmSystemConfiguration {
public:
    TfrmSystemConfigurationM355(const PageArguments& arguments,
                                const pages::mseries::SystemDesign& design,
                                std::vector<pagekit::SectionDecl> sections);
};

}  // namespace corvane::plugin::m355
