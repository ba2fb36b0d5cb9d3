// The report codes page of every V-family build, over the build's design (its global events, its
// form and its zone count): for the selected zone, global event and partition, whether the panel
// reports each event, over which pair of telephone numbers and with which report code. Each of the
// three lists shows one item; every move of any list stores the items shown so far and loads the
// items now selected, all three. GUI thread only.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTreeWidget>
#include <array>

#include "plugin/pages/kit/kitpage.h"
#include "plugin/pages/reportcodes/globalevents.h"

namespace corvane::plugin::pages {

enum class ReportCodesForm {
    Fw280,  // Contact ID lists, stay-zone codes and pairs, two armed-without-user-code codes
    Fw200,  // none of these; one armed-without-user-code code at 341, shown but not editable
};

struct ReportCodesDesign {
    const char* objectName;
    std::span<const ReportCodeEventEntry> events;  // the global list, in order
    int32_t zoneCount;
    // Zone captions take the event names from the form's hidden labels and leave the stay-zone
    // caption as the form has it.
    bool zoneCaptionsFromLabels = false;
    ReportCodesForm form = ReportCodesForm::Fw280;
    // The code edits show their text centred.
    bool centredCodes = false;
};

class ReportCodesPage : public KitPage {
    Q_OBJECT
public:
    ReportCodesPage(const PageArguments& arguments, const ReportCodesDesign& design);

    std::vector<pagekit::SectionDecl> Sections() const override;
    // GlobalReportCodes is asked a second time for location 575.
    static std::vector<pagekit::SectionDecl> SectionsOf(const ReportCodesDesign& design);

    // Sets the Contact ID list's item from the code edit's text.
    static void SelectCidCode(QComboBox* list, const QLineEdit* edit);

protected:
    void Store() override;
    void Load() override;

private:
    enum List { ZoneList, GlobalList, PartitionList, ListCount };

    void BuildSteps();
    void ConnectLists();
    void ConnectCodeEdits();
    void SelectionMoved(List list, int32_t item);
    void ZoneCaptions(int32_t zone);
    void GlobalCaptions(int32_t event);
    void PartitionCaptions(int32_t partition);

    const ReportCodesDesign design_;
    std::array<QPointer<QTreeWidget>, ListCount> lists_;
    // The item each list's controls show; -1 for none.
    std::array<int32_t, ListCount> shown_ = {-1, -1, -1};
    std::vector<pagekit::Step> zoneSteps_;
    std::vector<std::vector<pagekit::Step>> globalSteps_;  // one list per global event
    std::vector<pagekit::Step> partitionSteps_;
    QPointer<QComboBox> alarmCid_;
    QPointer<QComboBox> restoreCid_;
    QPointer<QLineEdit> alarmCode_;
    QPointer<QLineEdit> restoreCode_;
    QPointer<QLineEdit> globalCode_;
};

}  // namespace corvane::plugin::pages
