// Placeholder pages for a build whose programming pages have not joined yet. Each carries the
// partial-transfer boxes of its page's sections on a heading panel, so partial transfers can be
// chosen by section as they will be with the real pages.
#pragma once

#include "plugin/core/windows/formfactory.h"

namespace corvane::plugin {

PageConstructors SectionPlaceholderPages();

}  // namespace corvane::plugin
