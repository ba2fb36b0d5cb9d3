// The version block that stands in for a version resource: every program and module carries one
// in its own ELF section, written at build time from the generated version header. Layout: the
// marker (with its NUL), then "key\0value\0" pairs, then one more NUL.
#pragma once

// Macros, as the section attribute and the block's text need literals.
#define CORVANE_VERSION_SECTION ".corvane_version"
#define CORVANE_VERSION_BLOCK_MARKER "CORVANE-VERSION-BLOCK/1"
