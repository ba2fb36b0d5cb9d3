#include "plugin/builds/profile.h"
#include "plugin/core/pagekit/field.h"
#include "plugin/pages/zones.h"
