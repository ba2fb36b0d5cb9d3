// The V40 and V20 status windows: the V90 window under their own captions.
#pragma once

#include "plugin/core/windows/formpanelstatus.h"

namespace corvane::plugin {

class TfrmPanelStatusV40 : public TfrmPanelStatus {
    Q_OBJECT
public:
    explicit TfrmPanelStatusV40(QWidget* owner);
};

class TfrmPanelStatusV20 : public TfrmPanelStatus {
    Q_OBJECT
public:
    explicit TfrmPanelStatusV20(QWidget* owner);
};

}  // namespace corvane::plugin
