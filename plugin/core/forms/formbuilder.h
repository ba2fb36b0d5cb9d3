// Builds a form (a page or a window) from its control table and applies a form variant to it. GUI
// thread only.
#pragma once

#include <QButtonGroup>
#include <QString>
#include <QWidget>
#include <span>

#include "plugin/core/forms/controltable.h"

namespace corvane::plugin::forms {

// Creates the declared controls under `page` in row order (a container before its children) and
// gives `page` a layout. A row whose parent is not built yet or whose kind cannot hold children is
// put on the page itself.
void BuildForm(QWidget* page, std::span<const ControlDecl> controls);

// Removes the absent controls, cuts item lists, overrides captions, ranges and names.
void ApplyVariant(QWidget* page, const FormVariant& variant);

// The button group of the radio buttons the table put into `container`; null when it has none.
QButtonGroup* RadioButtonsOf(const QWidget* container);
// Checks the button with id `id`; an id no button has leaves none checked.
void CheckRadio(QButtonGroup* buttons, int id);

// The caption of a group box, heading panel, label, button or check box.
QString Caption(const QWidget* control);
void SetCaption(QWidget* control, const QString& text);

// The control's Tag, kNoTag when it has none.
int32_t TagOf(const QObject* control);

// The control's own Enabled flag, whatever its containers say (QWidget::isEnabled() is false
// under a disabled parent; rules that decide by a control's own flag use this).
bool OwnEnabled(const QWidget* control);

// Keeps the own Enabled flag of `label` equal to that of `control` from now on, so the label of a
// disabled control looks disabled and the label of an enabled one does not.
void LabelFollows(QWidget* label, QWidget* control);

}  // namespace corvane::plugin::forms
