#include "plugin/m355/m355pages.h"

#include "plugin/m350/m350pages.h"

namespace corvane::plugin::m355 {

PageConstructors M355Pages() {
    return m350::M350Pages();
}

}  // namespace corvane::plugin::m355
