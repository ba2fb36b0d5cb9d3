// A partial-transfer selection over a set of registered and a set of ticked section keys; a key
// without a box reads as not ticked.
#pragma once

#include <QString>
#include <set>
#include <vector>

#include "plugin/core/partialselection.h"

class FakeSelection : public corvane::plugin::IPartialSelection {
public:
    FakeSelection(std::set<QString> registered, std::set<QString> ticked)
        : registered_(std::move(registered)), ticked_(std::move(ticked)) {}

    bool IsChecked(QStringView key) const override {
        asked.push_back(key.toString());
        return registered_.count(key.toString()) != 0 && ticked_.count(key.toString()) != 0;
    }
    int32_t CountChecked() const override {
        int32_t count = 0;
        for (const QString& key : registered_) {
            count += ticked_.count(key) != 0 ? 1 : 0;
        }
        return count;
    }
    bool AllChecked() const override {
        return CountChecked() == static_cast<int32_t>(registered_.size());
    }

    mutable std::vector<QString> asked;

private:
    std::set<QString> registered_;
    std::set<QString> ticked_;
};
