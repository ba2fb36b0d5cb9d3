// The outputs page's own binding kinds: the clear-on-disarm boxes and pulse spins that count only
// while their output exists, output lists that store the number their item shows, action lists
// by position, the schedule rows' times and day texts. A list that shows no item stores the byte
// it was loaded from, so a number or action the list does not offer is kept. GUI thread only.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTimeEdit>
#include <optional>

#include "plugin/pages/kit/bindings.h"
#include "plugin/pages/kit/pageforms.h"

namespace corvane::plugin::pages::outputs {

// The first direct child of `container` of type T with the Tag; null when there is none.
template <typename T>
T* RowControl(const QWidget* container, int32_t tag) {
    if (container == nullptr) {
        return nullptr;
    }
    for (T* control : container->findChildren<T*>(Qt::FindDirectChildrenOnly)) {
        if (TagOf(control) == tag) {
            return control;
        }
    }
    return nullptr;
}

// A clear-on-disarm box <-> the flag bit of its output (1 based) of the shown group; a disabled
// box or one without a bit (an output the group lacks) changes nothing and loads unticked.
class DisarmFlagBinding : public pagekit::IBinding {
public:
    DisarmFlagBinding(QCheckBox* box, int32_t output) : box_(box), output_(output) {}
    void Store(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context) const override;
    void Load(const pagekit::LocationBuffer& buffer,
              const pagekit::StepContext& context) const override;

private:
    QPointer<QCheckBox> box_;
    int32_t output_;
};

// A pulse-time spin <-> the byte at its Tag; a disabled spin stores 0 and loads 0.
class PulseSpinBinding : public pagekit::IBinding {
public:
    explicit PulseSpinBinding(QSpinBox* spin) : spin_(spin) {}
    void Store(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context) const override;
    void Load(const pagekit::LocationBuffer& buffer,
              const pagekit::StepContext& context) const override;

private:
    QPointer<QSpinBox> spin_;
};

// An output list <-> the output number its item begins with (a build's list may lack outputs, so
// the position is not the number); an empty item stands for `emptyItemNumber` when that is not -1.
class OutputListBinding : public pagekit::IBinding {
public:
    OutputListBinding(QComboBox* list, Position position, int32_t emptyItemNumber = -1)
        : list_(list), position_(position), emptyItemNumber_(emptyItemNumber) {}
    void Store(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context) const override;
    void Load(const pagekit::LocationBuffer& buffer,
              const pagekit::StepContext& context) const override;

private:
    // The output number of an item's text; -1 none.
    int32_t NumberOf(const QString& text) const;

    QPointer<QComboBox> list_;
    Position position_;
    int32_t emptyItemNumber_;
};

// An action list <-> its position.
class ActionListBinding : public pagekit::IBinding {
public:
    ActionListBinding(QComboBox* list, Position position) : list_(list), position_(position) {}
    void Store(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context) const override;
    void Load(const pagekit::LocationBuffer& buffer,
              const pagekit::StepContext& context) const override;

private:
    QPointer<QComboBox> list_;
    Position position_;
};

// An action list for an event without an action byte: stores nothing, loads as no selection.
class NoActionBinding : public pagekit::IBinding {
public:
    explicit NoActionBinding(QComboBox* list) : list_(list) {}
    void Store(pagekit::LocationBuffer&, const pagekit::StepContext&) const override {}
    void Load(const pagekit::LocationBuffer& buffer,
              const pagekit::StepContext& context) const override;

private:
    QPointer<QComboBox> list_;
};

// Sets a control's enabled state on load; stores nothing.
class EnableOnLoad : public pagekit::IBinding {
public:
    EnableOnLoad(QWidget* control, bool enabled) : control_(control), enabled_(enabled) {}
    void Store(pagekit::LocationBuffer&, const pagekit::StepContext&) const override {}
    void Load(const pagekit::LocationBuffer&, const pagekit::StepContext&) const override;

private:
    QPointer<QWidget> control_;
    bool enabled_;
};

// A schedule row's Enable box and time picker <-> hour and minute bytes from `position`; a row
// without a ticked box stores "not set", and a row without a box is not loaded.
class ScheduleTimeBinding : public pagekit::IBinding {
public:
    ScheduleTimeBinding(QCheckBox* box, QTimeEdit* time, Position position)
        : box_(box), time_(time), position_(position) {}
    void Store(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context) const override;
    void Load(const pagekit::LocationBuffer& buffer,
              const pagekit::StepContext& context) const override;

private:
    QPointer<QCheckBox> box_;
    QPointer<QTimeEdit> time_;
    Position position_;
};

// A schedule row's day edit <-> the day flags of byte `byteIndex` of a day location's bit text.
class ScheduleDaysBinding : public pagekit::IBinding {
public:
    ScheduleDaysBinding(QLineEdit* edit, int32_t byteIndex) : edit_(edit), byteIndex_(byteIndex) {}
    void Store(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context) const override;
    void Load(const pagekit::LocationBuffer& buffer,
              const pagekit::StepContext& context) const override;

private:
    QPointer<QLineEdit> edit_;
    int32_t byteIndex_;
};

// A switch's mapping and function lists <-> its byte of the switch area. Nothing loads from a
// byte the read did not reach.
class SwitchBinding : public pagekit::IBinding {
public:
    SwitchBinding(QComboBox* mapping, QComboBox* function)
        : mapping_(mapping), function_(function) {}
    void Store(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context) const override;
    void Load(const pagekit::LocationBuffer& buffer,
              const pagekit::StepContext& context) const override;

private:
    QPointer<QComboBox> mapping_;
    QPointer<QComboBox> function_;
};

// A switch's name edit <-> its name field; nothing loads from a field the read did not reach.
class SwitchNameBinding : public pagekit::IBinding {
public:
    explicit SwitchNameBinding(QLineEdit* edit) : edit_(edit) {}
    void Store(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context) const override;
    void Load(const pagekit::LocationBuffer& buffer,
              const pagekit::StepContext& context) const override;

private:
    QPointer<QLineEdit> edit_;
};

// Selects a list by position alone and drops any kept byte (the switch lists).
void SelectListPosition(QComboBox* list, int32_t position);

}  // namespace corvane::plugin::pages::outputs
