// Zones pages over a shipped layout for the page tests: the page, its image and rows, and the
// moves a user makes.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTreeWidget>
#include <memory>
#include <ostream>
#include <string>

#include "plugin/pages/kit/pageforms.h"
#include "plugin/pages/v90/zonespage.h"
#include "tests/pages/layoutimage.h"

namespace corvane::testing {

// One way a build makes its zones page, with the layout it runs on.
struct ZonesCase {
    const char* name;
    const plugin::pages::ZonesRecipe& recipe;
    const char* panel;
    const char* firmware;
};
inline void PrintTo(const ZonesCase& c, std::ostream* out) {
    *out << c.name;
}

class ZonesPageHarness {
public:
    explicit ZonesPageHarness(const ZonesCase& c, const std::set<int32_t>& withoutRows = {})
        : data(LoadLayoutImage(c.panel, c.firmware, withoutRows)), factory(data.image) {
        plugin::PageArguments arguments;
        arguments.image = data.image.data();
        arguments.imageLength = uint32_t(data.image.size());
        arguments.rows = &data.rows;
        page = std::make_unique<plugin::pages::ZonesPage>(arguments, c.recipe);
    }

    template <typename T>
    T* Find(const char* name) const {
        return page->findChild<T*>(QLatin1String(name));
    }
    QTreeWidget* Zones() const { return Find<QTreeWidget>("lstZones"); }
    // Selects zone index `zone` as a user would (the zone left is stored, the new one loaded).
    void Select(int zone) const { Zones()->setCurrentItem(Zones()->topLevelItem(zone)); }
    int Current() const { return Zones()->indexOfTopLevelItem(Zones()->currentItem()); }

    uint8_t Byte(int32_t location, int32_t index) const {
        return data.image[size_t(data.AddressOf(location, index))];
    }
    void SetByte(int32_t location, int32_t index, uint8_t value) {
        data.image[size_t(data.AddressOf(location, index))] = value;
        factory = data.image;
    }
    // Bit of a bit-text character of a location.
    bool Flag(int32_t location, int32_t position) const {
        return (Byte(location, position / 8) >> (7 - position % 8)) & 1;
    }
    void SetFlag(int32_t location, int32_t position, bool set) {
        const uint8_t mask = uint8_t(0x80 >> (position % 8));
        const uint8_t old = Byte(location, position / 8);
        SetByte(location, position / 8, set ? uint8_t(old | mask) : uint8_t(old & ~mask));
    }
    void SetSerial(int zone, const uint8_t (&bcd)[4]) {
        for (int k = 0; k < 4; ++k) {
            SetByte(2602, 6 * zone + k, bcd[k]);
        }
    }

    LayoutImage data;
    std::vector<uint8_t> factory;  // the image before the page touched it
    std::unique_ptr<plugin::pages::ZonesPage> page;
};

}  // namespace corvane::testing
