// The generator's layout, template and rules files: a crafted file is refused with a
// ReferenceDataError, never read past, wrapped around or allowed to allocate without bound.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "database/generator/layoutfile.h"
#include "database/generator/layoutrules.h"
#include "database/generator/templatefile.h"
#include "database/generator/tsvfile.h"
#include "fuzz/scratchfolder.h"

namespace {

using namespace corvane;
using namespace corvane::database;

void Layout(const uint8_t* data, std::size_t size) {
    const LayoutFile layout = LoadLayoutFile(fuzz::WriteScratchFile("f.layout", data, size));
    CheckLayout(layout, {1, 2, 3}, layout.imageSize);
    FactoryImage(layout);
    if (const auto factory = FactoryTemplate(layout)) {
        CheckTemplate(*factory);
    }
    LayoutRules rules;
    rules.steps.push_back({{layout.panel}, layout.firmware, layout.firmware, {{0, 15, 4}}, {}, 0});
    CheckLayoutRules({layout, layout}, rules);
}

void Template(const uint8_t* data, std::size_t size) {
    CheckTemplate(LoadTemplateFile(fuzz::WriteScratchFile("f.template", data, size)));
}

// The three rules files, split at NUL bytes, checked against a small layout of their models.
void Rules(const uint8_t* data, std::size_t size) {
    const char* names[] = {"catalogue.tsv", "pins.tsv", "versions.tsv"};
    std::size_t at = 0;
    for (const char* name : names) {
        std::size_t end = at;
        while (end < size && data[end] != 0) {
            ++end;
        }
        fuzz::WriteScratchFile(name, data + at, end - at);
        at = end < size ? end + 1 : size;
    }
    const LayoutRules rules = LoadLayoutRules(fuzz::ScratchFolder());
    static const uint8_t kLayout[] =
        "panel\tT9\nfirmware\t1.00\nimage_size\t64\nloc\t1-8\tB\t0\t2\t0\nloc\t9\tD1\t16\t8\t'A'\n";
    LayoutFile layout =
        LoadLayoutFile(fuzz::WriteScratchFile("rules.layout", kLayout, sizeof kLayout - 1));
    LayoutFile copy = layout;
    copy.panel = "T8";
    LayoutFile higher = layout;
    higher.firmware = "1.10";
    CheckLayoutRules({layout, copy, higher}, rules);
}

}  // namespace

// First byte: which file (layout, template, rules); the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    try {
        switch (data[0] % 3) {
            case 0:
                Layout(data + 1, size - 1);
                break;
            case 1:
                Template(data + 1, size - 1);
                break;
            default:
                Rules(data + 1, size - 1);
                break;
        }
    } catch (const ReferenceDataError&) {
        // The clean refusal.
    }
    return 0;
}
