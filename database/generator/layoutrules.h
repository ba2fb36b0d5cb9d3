// The rules every shipped layout must keep, read from three data files of the reference folder:
//
//   catalogue.tsv  <Models> <Versions> <Numbers> <least bytes> <most bytes> [one-row]
//                  every listed location exists with a size in [least, most] (one-row: held in a
//                  single row);
//   pins.tsv       <Models> <Versions> <Numbers> <Addresses> <stride>
//                  the rows of the k-th number lie exactly at <Addresses> + k * stride;
//   versions.tsv   step <Models> <lower> <higher> <copies> <remapped Numbers>
//                  the bytes the conversion between two versions copies unchanged
//                  ("first-last>to", comma-separated); every location present in both layouts
//                  keeps those bytes, except the remapped ones ("-" for none);
//                  copy <Model> <Model of the original>
//                  a model whose layouts and factory images are those of another model's same
//                  version.
//
// Models are comma-separated names; Versions "all", "a-b" (texts compared as written) or a
// comma-separated list; Numbers and Addresses comma-separated numbers or runs "a-b".
#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "database/generator/layoutfile.h"

namespace corvane::database {

struct LayoutSelection {
    std::set<std::string> models;
    std::string versions;  // as written

    bool Selects(const std::string& panel, const std::string& firmware) const;
};

struct CatalogueEntry {
    LayoutSelection selection;
    std::vector<int32_t> numbers;
    int32_t least = 0;
    int32_t most = 0;
    bool oneRow = false;
    int line = 0;
};

struct PinnedAddresses {
    LayoutSelection selection;
    std::vector<int32_t> numbers;
    std::vector<int32_t> addresses;  // of the first number
    int32_t stride = 0;
    int line = 0;
};

struct CopiedBytes {
    int32_t first = 0;
    int32_t last = 0;
    int32_t to = 0;
};

struct VersionStep {
    std::set<std::string> models;
    std::string lower;
    std::string higher;
    std::vector<CopiedBytes> copies;
    std::set<int32_t> remapped;
    int line = 0;
};

struct LayoutCopy {
    std::string model;
    std::string original;
};

struct LayoutRules {
    std::vector<CatalogueEntry> catalogue;
    std::vector<PinnedAddresses> pins;
    std::vector<VersionStep> steps;
    std::vector<LayoutCopy> copies;
};

// Throws ReferenceDataError on a malformed file.
LayoutRules LoadLayoutRules(const std::filesystem::path& referenceFolder);

// Each broken rule, one text each, for one layout: the catalogue's locations and sizes and the
// pinned addresses that select it.
std::vector<std::string> CheckCatalogue(const LayoutFile& layout, const LayoutRules& rules);
std::vector<std::string> CheckPins(const LayoutFile& layout, const LayoutRules& rules);

// The bytes `step` copies unchanged keep their locations from `lower` to `higher`.
std::vector<std::string> CheckStep(const LayoutFile& lower, const LayoutFile& higher,
                                   const VersionStep& step);

// `copy` holds the rows, image size and factory image of `original`.
std::vector<std::string> CheckCopy(const LayoutFile& copy, const LayoutFile& original);

// Every rule across a set of layouts: each layout against the catalogue and pins, each step
// between two layouts of a model it names, each copy against its original.
std::vector<std::string> CheckLayoutRules(const std::vector<LayoutFile>& layouts,
                                          const LayoutRules& rules);

}  // namespace corvane::database
