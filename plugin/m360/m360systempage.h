// The M360 system configuration page: the panel-wide options, one byte or a few bits of a byte
// each, the entry/exit options, timers and the auto-test and auto-arm times. No list: every call
// stores and loads every control.
#pragma once

#include "plugin/m360/m360page.h"

namespace corvane::plugin::m360 {

class TfrmSystemConfiguration : public M360Page {
    Q_OBJECT
public:
    explicit TfrmSystemConfiguration(const PageArguments& arguments);

protected:
    void Store() override;
    void Load() override;

private:
    // Ticked enables the two "must be clear" boxes; unticked ticks both and disables them.
    void EntryExitDelayRule();
    void StoreFlag(int32_t location, const char* box);
    void StoreBits(int32_t location, std::initializer_list<std::pair<int32_t, const char*>> bits);
    void LoadBits(int32_t location, std::initializer_list<std::pair<int32_t, const char*>> bits);
    void StoreListIndex(int32_t location, const char* list);
};

}  // namespace corvane::plugin::m360
