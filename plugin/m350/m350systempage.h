// The system configuration page of the M350 and the M355: the global options, the trouble
// display with the keypad buzzer, and the global timers with the auto-test and auto-arm times.
// Every store writes and every load reads the whole page.
#pragma once

#include <optional>

#include "plugin/m350/m35xpage.h"
#include "plugin/pages/kit/pageforms.h"

namespace corvane::plugin::m350 {

class TfrmSystemConfiguration : public M35xPage {
    Q_OBJECT
public:
    // `variant` changes the M350's form for another model; a box or spin box it removes leaves
    // its location alone (a removed bit is written 0).
    explicit TfrmSystemConfiguration(const PageArguments& arguments,
                                     const pages::FormVariant& variant = {});

protected:
    void Store() override;
    void Load() override;

private:
    bool Ticked(const char* box) const;
    void StoreFlag(int32_t location, const char* box);
    void LoadFlag(int32_t location, const char* box);
    void StoreBits(int32_t location, std::initializer_list<std::pair<int32_t, const char*>> bits);
    void LoadBits(int32_t location, std::initializer_list<std::pair<int32_t, const char*>> bits);
    void StoreListIndex(int32_t location, const char* list);
    void LoadListIndex(int32_t location, const char* list);
    void StoreTime(int32_t location, const char* picker);

    // The reset switch's location when it held neither 'F' nor 'A': kept until the box changes.
    std::optional<uint8_t> unshownReset_;
};

}  // namespace corvane::plugin::m350
