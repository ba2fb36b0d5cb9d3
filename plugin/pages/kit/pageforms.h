// The pages declare and build their forms with the plug-in's form builder, under the kit's names.
#pragma once

#include "plugin/core/forms/formbuilder.h"

namespace corvane::plugin::pages {

using namespace forms;

}  // namespace corvane::plugin::pages
