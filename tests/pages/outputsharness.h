// The programmable outputs page over a shipped layout for the page tests: the page, its image
// (with a guarded tail past its length) and rows, what the V40 factory cuts, and the bytes a
// store changed.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QTreeWidget>
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "plugin/core/windows/outputlistgate.h"
#include "plugin/pages/kit/pageforms.h"
#include "plugin/pages/outputs/formprogrammableoutputsv90.h"
#include "tests/pages/layoutimage.h"

namespace corvane::testing {

inline constexpr size_t kTail = 64;
inline constexpr uint8_t kTailByte = 0xAA;

// Every result of the data handler; a failed one is a negative result.
class RecordingSink : public plugin::pagekit::ILocationResultSink {
public:
    void Result(int32_t location, int32_t result) override {
        if (result < 0) {
            failed.push_back(location);
        }
    }
    void Refused(int32_t location, const std::string&) override { failed.push_back(location); }
    std::vector<int32_t> failed;
};

class OutputsHarness {
public:
    // `gate`: the firmware text the V40 cut gates the output lists by (the layout's by default).
    OutputsHarness(const char* panel, const char* firmware, bool v40 = false,
                   const plugin::pages::outputs::OutputsDesign& design =
                       plugin::pages::outputs::V90OutputsDesign(),
                   const char* gate = nullptr, const std::set<int32_t>& withoutRows = {})
        : data(LoadLayoutImage(panel, firmware, withoutRows)), image(data.image) {
        // The page gets the image's length; bytes past it must never change.
        image.resize(data.image.size() + kTail, kTailByte);
        plugin::PageArguments arguments;
        arguments.image = image.data();
        arguments.imageLength = uint32_t(data.image.size());
        arguments.rows = &data.rows;
        arguments.v40 = v40;
        page = std::make_unique<plugin::pages::TfrmProgrammableOutputsV90>(arguments, design);
        page->SetResultSink(&sink);
        if (v40) {
            CutToV40(gate != nullptr ? gate : firmware);
        }
    }

    // What the V40 factory does to the page.
    void CutToV40(const char* firmware) {
        plugin::DeleteTreeItems(Tree("lstZoneOutputs"), 63, 16);
        plugin::DeleteTreeItems(Tree("lstOutputProperties"), 7, 2);
        plugin::DeleteTreeItems(Tree("lstOutputScheduling"), 7, 2);
        for (const char* list :
             {"cbxPart1Output", "cbxPart2Output", "cbxPart3Output", "cbxPart4Output",
              "cbxPart5Output", "cbxPart6Output", "cbxPart7Output", "cbxPart8Output",
              "cbxGlobalOutputEvent", "cbxZoneOutput"}) {
            plugin::VersionGateOutputList(Find<QComboBox>(list), QString::fromLatin1(firmware));
        }
    }

    template <typename T>
    T* Find(const QString& name) const {
        return page->findChild<T*>(name);
    }
    template <typename T>
    T* Find(const char* name) const {
        return Find<T>(QLatin1String(name));
    }
    QTreeWidget* Tree(const char* name) const { return Find<QTreeWidget>(name); }
    void Select(const char* tree, int item) const {
        Tree(tree)->setCurrentItem(Tree(tree)->topLevelItem(item));
    }
    QString Caption(const char* name) const { return plugin::pages::Caption(Find<QWidget>(name)); }
    int32_t Address(int32_t location, int32_t index) const {
        return data.AddressOf(location, index);
    }
    // The page's image up to its length, and whether the bytes past it are untouched.
    std::vector<uint8_t> Image() const {
        return {image.begin(), image.begin() + std::ptrdiff_t(data.image.size())};
    }
    bool TailUntouched() const {
        return std::all_of(image.begin() + std::ptrdiff_t(data.image.size()), image.end(),
                           [](uint8_t b) { return b == kTailByte; });
    }
    void VisitEveryItem() const {
        for (const char* tree : {"lstOutputProperties", "lstGlobalOutputs", "lstPartitionOutputs",
                                 "lstZoneOutputs", "lstOutputScheduling"}) {
            for (int i = 0; i < Tree(tree)->topLevelItemCount(); ++i) {
                Select(tree, i);
            }
        }
    }

    LayoutImage data;
    std::vector<uint8_t> image;
    RecordingSink sink;
    std::unique_ptr<plugin::pages::TfrmProgrammableOutputsV90> page;
};

// Types text key by key, as the keyboard would.
inline void Type(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
    }
}

}  // namespace corvane::testing
