// What a partial transfer asks about the ticked sections. The main-form adaptor answers it from
// the check-box registry; a key that no page registered reads as not ticked.
#pragma once

#include <QStringView>
#include <cstdint>

namespace corvane::plugin {

class IPartialSelection {
public:
    virtual ~IPartialSelection() = default;

    // Whether the box of the section key is ticked; false for a key without a box.
    virtual bool IsChecked(QStringView key) const = 0;
    // Registered boxes that are ticked.
    virtual int32_t CountChecked() const = 0;
    // Whether every registered box is ticked; true when none is registered.
    virtual bool AllChecked() const = 0;
};

}  // namespace corvane::plugin
