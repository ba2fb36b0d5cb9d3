// The busy guard of the panel-status windows. Their commands block the GUI thread but let it
// process events while they wait for the panel, so a second click can arrive mid-command: the
// guard makes it return at once, and shows the busy state for the command's length, also when
// the command throws.
#pragma once

#include <functional>
#include <utility>

namespace corvane::plugin {

class StatusBusyGuard {
public:
    // `show(true)` disables what the window offers while a command runs, `show(false)` enables
    // it again.
    explicit StatusBusyGuard(std::function<void(bool busy)> show) : show_(std::move(show)) {}

    bool Busy() const { return busy_; }

    enum class Controls { Disabled, AsTheyAre };

    // Runs `command` busy; false, nothing run, when a command runs already.
    template <typename Command>
    bool Run(Command&& command, Controls controls = Controls::Disabled) {
        if (busy_) {
            return false;
        }
        busy_ = true;
        const bool shown = controls == Controls::Disabled;
        if (shown) {
            show_(true);
        }
        struct Release {
            StatusBusyGuard& guard;
            bool shown;
            ~Release() {
                guard.busy_ = false;
                if (shown) {
                    guard.show_(false);
                }
            }
        } release{*this, shown};
        std::forward<Command>(command)();
        return true;
    }

    // Idle with everything enabled: the window is shown anew.
    void Release() {
        busy_ = false;
        show_(false);
    }
    // Busy with everything disabled until the next Release: the window was closed.
    void Hold() {
        busy_ = true;
        show_(true);
    }

private:
    std::function<void(bool busy)> show_;
    bool busy_ = false;
};

}  // namespace corvane::plugin
