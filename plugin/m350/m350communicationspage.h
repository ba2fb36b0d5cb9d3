// The M350 communications page: dialing option, two communicators (account code, reporting
// format, telephone number), dial-out attempts and delay. Under dual reporting both formats are
// Contact ID or neither; choosing Contact ID for the primary communicator resets every report
// code to 'F' at once.
#pragma once

#include "plugin/m350/m35xcommspage.h"

namespace corvane::plugin::m350 {

class TfrmCommunications : public M35xCommsPage {
    Q_OBJECT
public:
    explicit TfrmCommunications(const PageArguments& arguments);

protected:
    void Store() override;
    void Load() override;

private:
    // The rules run on the user's changes of the lists, never on a load.
    void DialingOptionChanged();
    void PrimaryFormatChanged();
    void SecondaryFormatChanged();
    bool DualReporting() const;
    // Sets a list's item without running its rule.
    void SetQuietly(const char* list, int32_t item);
};

}  // namespace corvane::plugin::m350
