// The one rule for a stored value a control cannot show (a byte outside a spin box's range, a
// time no clock shows): the value read is kept and written back unchanged until the control
// changes after the load, by the user or by a rule of the page. A Part that states a rewrite of
// such a value is built as its own rule, not through this. Copies share the value. GUI thread
// only.
#pragma once

#include <QObject>
#include <memory>
#include <optional>

namespace corvane::plugin::pages {

template <typename T>
class UnshownValue {
public:
    UnshownValue() : value_(std::make_shared<std::optional<T>>()) {}

    // Forgets the value whenever `signal` of `control` is emitted; a null control never does.
    template <typename Control, typename Signal>
    void ForgetOn(Control* control, Signal signal) const {
        if (control != nullptr) {
            QObject::connect(control, signal, control, [value = value_] { value->reset(); });
        }
    }

    // Call after the load has set the control, whose own change signals forget the value.
    void Keep(T value) const { *value_ = value; }
    void Forget() const { value_->reset(); }
    const std::optional<T>& Held() const { return *value_; }

private:
    std::shared_ptr<std::optional<T>> value_;
};

}  // namespace corvane::plugin::pages
