// The M360 communications page: the reporting account code, one hexadecimal digit a byte at
// 43-46, and the reporting format, always Contact ID (6) at 47.
#pragma once

#include "plugin/m360/m360page.h"

namespace corvane::plugin::m360 {

class TfrmCommunications : public M360Page {
    Q_OBJECT
public:
    explicit TfrmCommunications(const PageArguments& arguments);

protected:
    void Store() override;
    void Load() override;
};

}  // namespace corvane::plugin::m360
