// The M-series communications page over its model's design: the communicators' account codes,
// reporting formats and telephone numbers, dial-out and delay (the M350 and M355), or the account
// code of the M360's Contact ID communicator. On the M350 and M355, choosing Contact ID for the
// primary communicator resets every report code to 'F' at once; under the M350's dual reporting
// both formats are Contact ID or neither. GUI thread only.
#pragma once

#include <QPointer>
#include <cstdint>
#include <span>
#include <vector>

#include "plugin/pages/kit/mseriespage.h"
#include "plugin/pages/mseries/reportcodespage.h"

namespace corvane::plugin::pages::mseries {

class CommunicationsPage;

// The page's own bindings, named by its step tables.
enum CommunicationsBinding : int32_t {
    kAccountCodeBinding = 1,  // four characters, completed with '0' after them
    kHexAccountCodeBinding,   // four hexadecimal digits, a value a byte
    kSerialCodeBinding,       // six characters, completed with '0' after them
    kTelephoneBinding,        // a coded telephone number
    kDialOutBinding,          // the dial-out attempts, 0 when not enabled
    kFormatBinding,           // the model's reporting format list
    kSyncBinding,             // check box `control`: '1' when checked, else '0'
};

struct CommunicationsDesign {
    std::span<const ControlDecl> controls;
    pagekit::DigitForm form;
    std::span<const StepDecl> steps;
    // What choosing Contact ID writes (rules of the design), run through the page's steps; none
    // on models without the reset.
    std::span<const StepDecl> contactIdReset;
    // The format list's stored code of an item and item of a code (-1 for none).
    int32_t (*formatCode)(int32_t item);
    int32_t (*formatItem)(int32_t code);
    // The list item of Contact ID, -1 for none; whether the dialing option's dual reporting ties
    // both formats to it.
    int32_t contactIdItem;
    bool dualReporting;
    // The model's key filters, pause buttons and lists shown before the first load.
    void (*prepare)(CommunicationsPage& page);
};

class CommunicationsPage : public MSeriesPage {
    Q_OBJECT
public:
    CommunicationsPage(const PageArguments& arguments, const CommunicationsDesign& design,
                       std::vector<pagekit::SectionDecl> sections);

    // The report codes page the reset reloads; by default the one of the window the page sits in.
    void SetReportCodesPage(ReportCodesPage* page) { reportCodes_ = page; }

    std::shared_ptr<const pagekit::IBinding> OwnBinding(const BindingDecl& row) override;

    // `pause` is appended while the number has room; the edit then has the focus, caret at end.
    void BindPauseButton(const char* button, const char* edit, char pause);

    // Rules of the reset table.
    void WriteContactIdFormat(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context);
    void ResetReportCodes(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context);

protected:
    void Store() override;
    void Load() override;

private:
    // Writes the reset after the report codes page has stored the nodes it shows, then reloads
    // that page.
    void ResetReportCodesForContactId();
    ReportCodesPage* ReportCodes() const;
    bool DualReporting() const;
    // Sets a list's item without running its rule.
    void SetQuietly(const char* list, int32_t item);
    void DialingOptionChanged();
    void PrimaryFormatChanged();
    void SecondaryFormatChanged();

    const CommunicationsDesign& design_;
    QPointer<QWidget> owner_;
    QPointer<ReportCodesPage> reportCodes_;
    StepLists steps_;
    StepLists reset_;
};

}  // namespace corvane::plugin::pages::mseries
