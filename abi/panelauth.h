// The authentication field of the V-family and M360 panels: ten characters built from the
// four-character download code and the six-character installer code, in one fixed interleaved
// order. Shared by the protocol libraries and the panel simulator so that both speak alike.
#pragma once

#include <stdint.h>

#define PANEL_AUTH_FIELD_LENGTH 10
#define PANEL_AUTH_DOWNLOAD_LENGTH 4
#define PANEL_AUTH_INSTALLER_LENGTH 6

// An installer code of exactly four characters is extended to six by these two digits.
#define PANEL_AUTH_INSTALLER_PAD "00"

#ifdef __cplusplus
namespace panelauth {

// Field position i carries source character kFieldOrder[i], where sources 0 to 3 are the download
// code's characters and sources 4 to 9 the (padded) installer code's characters.
inline constexpr uint8_t kFieldOrder[PANEL_AUTH_FIELD_LENGTH] = {0, 4, 1, 5, 2, 6, 3, 7, 8, 9};

}  // namespace panelauth
#endif
