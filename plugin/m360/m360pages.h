// The M360's page set: one constructor for each of its six page kinds.
#pragma once

#include "plugin/core/windows/formfactory.h"

namespace corvane::plugin::m360 {

PageConstructors Pages();

}  // namespace corvane::plugin::m360
