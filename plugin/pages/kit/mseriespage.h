// The base of the M-series programming pages: a kit page on the image addressed by byte in the
// model's digit form, its form built from its control table with the section boxes it carries,
// and the item trees that store the item being left and load the one selected. Every read and
// write goes through the page's location store. GUI thread only.
#pragma once

#include <QAbstractButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plugin/core/windows/mseriesmainwindow.h"
#include "plugin/pages/kit/kitpage.h"
#include "plugin/pages/kit/pageforms.h"

namespace corvane::plugin::pages {

class MSeriesPage : public KitPage {
    Q_OBJECT
public:
    // `sections` are the partial-transfer sections whose boxes the page carries.
    MSeriesPage(const PageArguments& arguments, std::span<const ControlDecl> controls,
                pagekit::DigitForm form, std::vector<pagekit::SectionDecl> sections);

    std::vector<pagekit::SectionDecl> Sections() const override;

    // Selects the first item of every tree that shows none.
    void SelectFirstItems();

    // The item whose values the tree's controls hold, -1 for none.
    int32_t Shown(const QTreeWidget* tree) const;

protected:
    // `count` bytes from `location` (zeros when the store refuses them).
    std::vector<int32_t> Get(int32_t location, int32_t count);
    int32_t GetByte(int32_t location) { return Get(location, 1).front(); }
    void Put(int32_t location, std::span<const int32_t> values);
    void PutByte(int32_t location, int32_t value) { Put(location, std::span(&value, 1)); }
    // `count` bytes from `location` as stored, zero bytes included (zeros when the store refuses
    // them), for models that keep characters.
    std::string GetChars(int32_t location, int32_t count);
    // Writes the characters from `location` on, one a location, as they are.
    void PutChars(int32_t location, std::string_view characters);

    // A change of the tree's item stores the page (the old item still shown), then loads it.
    void BindTree(const char* tree, const char* previous, const char* next);

private:
    struct BoundTree {
        QTreeWidget* tree;
        int32_t shown;
    };
    void Moved(QTreeWidget* tree, int32_t item);

    std::vector<pagekit::SectionDecl> sections_;
    std::vector<BoundTree> trees_;
};

// A window's first-item selection after a load of all pages: the M-series pages behind `buttons`,
// in that order, select the first item of every tree that shows none.
void SelectFirstItemsOfPages(const MSeriesMainWindow& window, std::span<const char* const> buttons);

// The caption of a group up to and including its first '-' (nothing when it has none), a blank
// and `item`: "Zone Properties - Zone 3".
QString CaptionAfterDash(const QString& caption, const QString& item);

}  // namespace corvane::plugin::pages
