// The M350's and the M355's settings pages over a working image of hexadecimal characters, made
// the way their main windows make them: the image, one change and the characters that differ.
#pragma once

#include <gtest/gtest.h>

#include <QTreeWidget>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "abi/records.h"
#include "plugin/m350/m35xcodecs.h"
#include "plugin/pages/kit/mseriespage.h"
#include "tests/kit/messageboxrecorder.h"

namespace corvane::testing {

using CharacterChanges = std::map<int32_t, char>;  // location -> new character

inline constexpr int32_t kM35xImageLength = 260;

class M35xPagesFixture : public ::testing::Test {
protected:
    // `factory` holds one character a location.
    void Use(plugin::PageConstructors pages, std::vector<uint8_t> factory) {
        pages_ = std::move(pages);
        factory_ = std::move(factory);
        factory_.resize(kM35xImageLength + 1, 0);
        image_ = factory_;
    }

    std::unique_ptr<plugin::pages::MSeriesPage> Make(plugin::PageKind kind) {
        plugin::PageArguments arguments;
        arguments.image = image_.data();
        arguments.imageLength = uint32_t(kM35xImageLength);
        arguments.account = &account_;
        return std::unique_ptr<plugin::pages::MSeriesPage>(
            static_cast<plugin::pages::MSeriesPage*>(pages_.at(kind)(arguments)));
    }

    // The page as the main window starts it: loaded, then the first items selected.
    std::unique_ptr<plugin::pages::MSeriesPage> Started(plugin::PageKind kind) {
        auto page = Make(kind);
        page->LoadFromImage();
        page->SelectFirstItems();
        return page;
    }

    // Sets characters of the image and takes the result as the factory image.
    void Hold(const CharacterChanges& characters) {
        for (const auto& [location, character] : characters) {
            image_[size_t(location)] = uint8_t(character);
        }
        factory_ = image_;
    }

    CharacterChanges Diff() const {
        CharacterChanges changes;
        for (size_t i = 0; i < image_.size(); ++i) {
            if (image_[i] != factory_[i]) {
                changes[int32_t(i)] = char(image_[i]);
            }
        }
        return changes;
    }

    static void Select(plugin::pages::MSeriesPage& page, const char* tree, int32_t item) {
        auto* list = page.Control<QTreeWidget>(tree);
        list->setCurrentItem(item < 0 ? nullptr : list->topLevelItem(item));
    }

    testkit::MessageBoxRecorder boxes_;
    Account account_{};
    plugin::PageConstructors pages_;
    std::vector<uint8_t> factory_;
    std::vector<uint8_t> image_;
};

}  // namespace corvane::testing
