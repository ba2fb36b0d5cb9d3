// The bindings of the door record that the kit does not have: option bits inside a byte, the
// strike time in quarter seconds, and the partition and zone bytes, whose unshowable values load
// as the Part's defaults and store as them. GUI thread only.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

#include "plugin/core/pagekit/steps.h"

namespace corvane::plugin::pages {

// Check box <-> bit `bit` of byte `byte`; the byte's other bits are left alone.
class ByteBitBinding : public pagekit::IBinding {
public:
    ByteBitBinding(QCheckBox* box, int32_t byte, int32_t bit) : box_(box), byte_(byte), bit_(bit) {}
    void Store(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context) const override;
    void Load(const pagekit::LocationBuffer& buffer,
              const pagekit::StepContext& context) const override;

private:
    QPointer<QCheckBox> box_;
    int32_t byte_;
    int32_t bit_;
};

// The quarter seconds of a typed strike time; an exception for text that is no time of 0 to 63.75
// seconds.
uint8_t StrikeQuartersOrThrow(const QString& text);

// Edit <-> a strike time in quarter seconds. A text that is no time of 0 to 63.75 seconds is
// refused with an exception, before the buffer changes.
class StrikeTimeBinding : public pagekit::IBinding {
public:
    StrikeTimeBinding(QLineEdit* edit, int32_t byte) : edit_(edit), byte_(byte) {}
    void Store(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context) const override;
    void Load(const pagekit::LocationBuffer& buffer,
              const pagekit::StepContext& context) const override;

private:
    QPointer<QLineEdit> edit_;
    int32_t byte_;
};

// Drop-down list <-> a byte holding the item index. A byte past the last item loads as no
// selection, and no selection stores 0.
class ItemIndexBinding : public pagekit::IBinding {
public:
    ItemIndexBinding(QComboBox* list, int32_t byte) : list_(list), byte_(byte) {}
    void Store(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context) const override;
    void Load(const pagekit::LocationBuffer& buffer,
              const pagekit::StepContext& context) const override;

private:
    QPointer<QComboBox> list_;
    int32_t byte_;
};

// Radio buttons <-> a byte holding the checked button's id. A byte no button has loads as the
// button with id 0 checked, and with none checked the store writes 0.
class RadioIdOrFirstBinding : public pagekit::IBinding {
public:
    RadioIdOrFirstBinding(QButtonGroup* buttons, int32_t byte) : buttons_(buttons), byte_(byte) {}
    void Store(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context) const override;
    void Load(const pagekit::LocationBuffer& buffer,
              const pagekit::StepContext& context) const override;

private:
    QPointer<QButtonGroup> buttons_;
    int32_t byte_;
};

}  // namespace corvane::plugin::pages
