// The V40 and V20 status windows: the V90 window under their own names and captions.
#pragma once

#include "plugin/core/windows/formpanelstatus.h"

namespace corvane::plugin {

class TfrmPanelStatusV40 : public TfrmPanelStatus {
public:
    explicit TfrmPanelStatusV40(QWidget* owner) : TfrmPanelStatus(owner, VelaStatusModel::V40) {}
};

class TfrmPanelStatusV20 : public TfrmPanelStatus {
public:
    explicit TfrmPanelStatusV20(QWidget* owner) : TfrmPanelStatus(owner, VelaStatusModel::V20) {}
};

}  // namespace corvane::plugin
