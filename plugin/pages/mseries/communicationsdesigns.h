// The designs of the M-series communications page: the M350's (two communicators, dual
// reporting), the M355's (one communicator with its serial code) and the M360's (Contact ID only).
#pragma once

#include "plugin/pages/mseries/communicationspage.h"

namespace corvane::plugin::pages::mseries {

extern const CommunicationsDesign kM350CommunicationsDesign;
extern const CommunicationsDesign kM355CommunicationsDesign;
extern const CommunicationsDesign kM360CommunicationsDesign;

}  // namespace corvane::plugin::pages::mseries
