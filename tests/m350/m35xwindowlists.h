// The lists of the M350's and the M355's pages as their main windows leave them after a load of
// all pages: the pages select nothing themselves, the window's load puts the lists it names on
// their first items, and a store then writes back what was loaded.
#pragma once

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTreeWidget>
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "plugin/core/windows/mseriesmainwindow.h"
#include "plugin/pages/kit/mseriespage.h"

namespace corvane::testing {

struct M35xPageList {
    const char* button;
    const char* tree;
    bool selected;  // whether the window's load selects its first item
};

inline QTreeWidget* M35xListOf(const plugin::MSeriesMainWindow& window, const M35xPageList& list) {
    return window.PageOf(list.button)->GetForm()->findChild<QTreeWidget*>(QLatin1String(list.tree));
}

// `window` is set up over `host` (its first 260 bytes) and not yet loaded.
inline void ExpectFirstItemsAfterTheLoad(plugin::MSeriesMainWindow& window,
                                         std::span<const M35xPageList> lists,
                                         const std::vector<uint8_t>& host) {
    for (const M35xPageList& list : lists) {
        ASSERT_NE(M35xListOf(window, list), nullptr) << list.tree;
        EXPECT_EQ(M35xListOf(window, list)->currentItem(), nullptr) << list.tree;
    }
    window.LoadAllPagesFromImage();
    for (const M35xPageList& list : lists) {
        QTreeWidget* items = M35xListOf(window, list);
        auto* page = dynamic_cast<plugin::pages::MSeriesPage*>(window.PageOf(list.button));
        ASSERT_NE(page, nullptr) << list.button;
        EXPECT_EQ(items->currentItem(), list.selected ? items->topLevelItem(0) : nullptr)
            << list.tree;
        EXPECT_EQ(page->Shown(items), list.selected ? 0 : -1) << list.tree;
    }
    window.StoreAllPagesToImage();
    std::vector<uint8_t> out(260);
    window.CopyImageOut(out.data(), 260);
    EXPECT_TRUE(std::equal(out.begin(), out.end(), host.begin()));
}

// `window` builds each page when it is first shown and is set up over `host`, not yet loaded: after
// the load of all pages each list is on its first item when its page is first shown, a list the
// user moved stays where it is when a later page is built, and a store writes back what was
// loaded.
inline void ExpectFirstItemsWhenFirstShown(plugin::MSeriesMainWindow& window,
                                           std::span<const M35xPageList> lists,
                                           const std::vector<uint8_t>& host) {
    window.LoadAllPagesFromImage();
    QTreeWidget* moved = nullptr;
    for (const M35xPageList& list : lists) {
        window.btnPanelButtonClick(window.PageButton(list.button));
        QTreeWidget* items = M35xListOf(window, list);
        ASSERT_NE(items, nullptr) << list.tree;
        auto* page = dynamic_cast<plugin::pages::MSeriesPage*>(window.PageOf(list.button));
        ASSERT_NE(page, nullptr) << list.button;
        EXPECT_EQ(items->currentItem(), list.selected ? items->topLevelItem(0) : nullptr)
            << list.tree;
        EXPECT_EQ(page->Shown(items), list.selected ? 0 : -1) << list.tree;
        if (moved == nullptr && list.selected) {
            moved = items;
            moved->setCurrentItem(moved->topLevelItem(2));
        }
    }
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->currentItem(), moved->topLevelItem(2));
    window.StoreAllPagesToImage();
    std::vector<uint8_t> out(260);
    window.CopyImageOut(out.data(), 260);
    EXPECT_TRUE(std::equal(out.begin(), out.end(), host.begin()));
}

// The outputs page of `window` (loaded): on each tab the "Output:" and "Action:" labels are enabled
// exactly when their lists are, whether the box is ticked by hand or an event with an output is
// loaded.
inline void ExpectOutputLabelsFollowTheirLists(plugin::MSeriesMainWindow& window) {
    window.btnPanelButtonClick(window.PageButton("btnOutputs"));
    QWidget* page = window.PageOf("btnOutputs")->GetForm();
    const struct {
        const char* tree;
        const char* enable;
        const char* output;
        const char* action;
        const char* outputLabel;
        const char* actionLabel;
    } sides[] = {{"lvwGlobalEvents", "chkEnableGlobalEvent", "cbxOutputEvent",
                  "cbxGlobalEventAction", "lblGlobalEventOutput", "lblGlobalEventAction"},
                 {"lvwZoneOutputs", "chkEnableZoneEvent", "cbxZoneEvent", "cbxZoneEventAction",
                  "lblZoneEventOutput", "lblZoneEventAction"}};
    for (const auto& side : sides) {
        SCOPED_TRACE(side.tree);
        const auto find = [page](const char* name) {
            return page->findChild<QWidget*>(QLatin1String(name));
        };
        auto* tree = page->findChild<QTreeWidget*>(QLatin1String(side.tree));
        auto* enable = page->findChild<QCheckBox*>(QLatin1String(side.enable));
        ASSERT_NE(tree, nullptr);
        ASSERT_NE(enable, nullptr);
        const auto expectLabelsFollow = [&](bool enabled) {
            for (const char* name :
                 {side.output, side.action, side.outputLabel, side.actionLabel}) {
                ASSERT_NE(find(name), nullptr) << name;
                EXPECT_EQ(find(name)->isEnabled(), enabled) << name;
            }
        };
        tree->setCurrentItem(tree->topLevelItem(1));
        enable->setChecked(false);
        expectLabelsFollow(false);
        enable->setChecked(true);
        expectLabelsFollow(true);
        // An event stored with an output loads with its lists and labels enabled.
        static_cast<QComboBox*>(find(side.output))->setCurrentIndex(2);
        static_cast<QComboBox*>(find(side.action))->setCurrentIndex(1);
        tree->setCurrentItem(tree->topLevelItem(2));
        tree->setCurrentItem(tree->topLevelItem(1));
        EXPECT_TRUE(enable->isChecked());
        expectLabelsFollow(true);
        enable->setChecked(false);
        tree->setCurrentItem(tree->topLevelItem(2));
        tree->setCurrentItem(tree->topLevelItem(1));
        expectLabelsFollow(false);
    }
}

}  // namespace corvane::testing
