// A V90-family page over a shipped layout for the page tests: the page, its image and rows, the
// bytes it changed, and the data handler's results in order.
#pragma once

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimeEdit>
#include <QTreeWidget>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "plugin/pages/kit/kitpage.h"
#include "tests/pages/layoutimage.h"

namespace corvane::testing {

// Every result of the data handler in order; a refused row or an escaped error is -100.
class ResultRecorder : public plugin::pagekit::ILocationResultSink {
public:
    void Result(int32_t location, int32_t result) override { calls.emplace_back(location, result); }
    void Refused(int32_t location, const std::string&) override {
        calls.emplace_back(location, -100);
    }
    std::vector<std::pair<int32_t, int32_t>> calls;
};

class V90PageHarness {
public:
    using Make = std::function<plugin::pages::KitPage*(const plugin::PageArguments&)>;

    V90PageHarness(const char* panel, const char* firmware, const Make& make,
                   const std::set<int32_t>& withoutRows = {},
                   const std::function<void(plugin::PageArguments&)>& adjust = {})
        : data(LoadLayoutImage(panel, firmware, withoutRows)), factory(data.image) {
        plugin::PageArguments arguments;
        arguments.image = data.image.data();
        arguments.imageLength = uint32_t(data.image.size());
        arguments.rows = &data.rows;
        arguments.v40 = std::string(panel) == "V40";
        if (adjust) {
            adjust(arguments);
        }
        page.reset(make(arguments));
        page->SetResultSink(&results);
    }

    template <typename T>
    T* Find(const char* name) const {
        T* found = page->findChild<T*>(QLatin1String(name));
        if (found == nullptr) {
            ADD_FAILURE() << "no control " << name;
        }
        return found;
    }
    // Selects item `index` of `tree` as a user would (the item left is stored, the new one loaded).
    void Select(const char* tree, int index) const {
        auto* list = Find<QTreeWidget>(tree);
        list->setCurrentItem(list->topLevelItem(index));
    }
    void VisitEveryItem(const std::vector<const char*>& trees) const {
        for (const char* tree : trees) {
            for (int i = 0; i < Find<QTreeWidget>(tree)->topLevelItemCount(); ++i) {
                Select(tree, i);
            }
        }
    }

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
    // Changes against the image before the page touched it, as (location, byte) -> value.
    std::map<std::pair<int32_t, int32_t>, uint8_t> Changes() const {
        std::map<std::pair<int32_t, int32_t>, uint8_t> changes;
        for (const auto& [address, value] : ChangedBytes(factory, data.image)) {
            changes[LocationOf(address)] = value;
        }
        return changes;
    }

    LayoutImage data;
    std::vector<uint8_t> factory;  // the image before the page touched it
    ResultRecorder results;
    std::unique_ptr<plugin::pages::KitPage> page;

private:
    std::pair<int32_t, int32_t> LocationOf(int32_t address) const {
        std::map<int32_t, int32_t> seen;
        for (const PanelConfig& row : data.rows) {
            const int32_t bytes = std::max(1, row.EEPROM_BitCount / 8);
            if (address >= row.EEPROM_Address && address < row.EEPROM_Address + bytes) {
                return {row.Number, seen[row.Number] + address - row.EEPROM_Address};
            }
            seen[row.Number] += bytes;
        }
        return {-1, address};
    }
};

}  // namespace corvane::testing
