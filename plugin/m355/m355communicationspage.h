// The M355 communications page: the M350's page cut to one communicator (account code, format,
// telephone number at 64-79) with the serial code and its sync switch; the format is written to
// 156 as well on every store. Choosing Contact ID resets every report code to 'F' at once.
#pragma once

#include "plugin/m350/m35xcommspage.h"

namespace corvane::plugin::m355 {

class TfrmCommunications : public m350::M35xCommsPage {
    Q_OBJECT
public:
    explicit TfrmCommunications(const PageArguments& arguments);

protected:
    void Store() override;
    void Load() override;
};

}  // namespace corvane::plugin::m355
