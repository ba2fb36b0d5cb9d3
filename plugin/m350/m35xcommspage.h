// What the M350's and the M355's communications pages share: account codes kept as typed, the
// coded telephone numbers with their pause buttons, the dial-out attempts, lists whose digit is
// kept when they show no item, and the Contact ID reset of every report code, after which the
// report codes page of the same window shows the new codes.
#pragma once

#include <QPointer>

#include "plugin/m350/m35xpage.h"
#include "plugin/pages/mseries/reportcodespage.h"

namespace corvane::plugin::m350 {

// The items of the dial-out delay list, the same on both models.
inline constexpr const char* kM35xCommsDelayItems[] = {
    "0 - 0 Seconds",   "1 - 5 Seconds",   "2 - 10 Seconds",  "3 - 15 Seconds",
    "4 - 20 Seconds",  "5 - 25 Seconds",  "6 - 30 Seconds",  "7 - 35 Seconds",
    "8 - 40 Seconds",  "9 - 45 Seconds ", "10 - 50 Seconds", "11 - 55 Seconds",
    "12 - 60 Seconds", "13 - 65 Seconds", "14 - 70 Seconds", "15 - 75 Seconds"};

class M35xCommsPage : public M35xPage {
    Q_OBJECT
public:
    M35xCommsPage(const PageArguments& arguments, std::span<const pages::ControlDecl> controls);

    // The report codes page the reset reloads; by default the one of the window the page sits in.
    void SetReportCodesPage(pages::mseries::ReportCodesPage* page) { reportCodes_ = page; }

protected:
    // Writes the Contact ID format at 47 and 'F' into every report code at once, after the report
    // codes page has stored the nodes it shows, then reloads that page.
    void ResetReportCodesForContactId();

    void StoreAccountCode(const char* edit, int32_t location);
    void LoadAccountCode(const char* edit, int32_t location);
    void StoreTelephone(const char* edit, int32_t location);
    void LoadTelephone(const char* edit, int32_t location);
    // `pause` is appended while the number has room; the edit then has the focus, caret at end.
    void BindPauseButton(const char* button, const char* edit, char pause);
    // Dial-out at `location`: '0' when not enabled, else the attempts.
    void BindDialOut();
    void StoreDialOut(int32_t location);
    void LoadDialOut(int32_t location);
    // The list's item as a digit; a list showing no item keeps the stored digit.
    void StoreListDigit(const char* list, int32_t location, int32_t digit);
    void LoadListItem(const char* list, int32_t item);

private:
    pages::mseries::ReportCodesPage* ReportCodesPage() const;

    QPointer<QWidget> owner_;
    QPointer<pages::mseries::ReportCodesPage> reportCodes_;
};

}  // namespace corvane::plugin::m350
