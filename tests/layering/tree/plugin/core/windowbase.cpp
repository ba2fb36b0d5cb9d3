#include "plugin/pages/zones.h"
#include "plugin/builds/profile.h"
#include "plugin/core/pagekit/field.h"
