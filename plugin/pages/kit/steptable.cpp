#include "plugin/pages/kit/steptable.h"

#include <QVariant>
#include <utility>

#include "plugin/pages/kit/pageforms.h"

namespace corvane::plugin::pages {

namespace {

constexpr char kRemovedControlsProperty[] = "kitRemovedControls";

template <typename T>
T* FindTableControl(QWidget* page, const char* name) {
    if (name == nullptr || *name == '\0') {
        throw UnknownControlError("a step table row names no control");
    }
    QWidget* found = page->findChild<QWidget*>(QLatin1String(name));
    if (found == nullptr) {
        if (RemovedByVariant(page, name)) {
            return nullptr;
        }
        throw UnknownControlError(std::string("step table names an unknown control: ") + name);
    }
    auto* typed = qobject_cast<T*>(found);
    if (typed == nullptr) {
        throw UnknownControlError(std::string("step table control of another kind: ") + name);
    }
    return typed;
}

// A binding of kind `Binding` on the control `name` of type `Control`, with the control it
// watches.
struct MadeBinding {
    std::shared_ptr<const pagekit::IBinding> binding;
    QObject* control = nullptr;
};

template <typename Control, typename Binding, typename... Args>
MadeBinding MakeTableBinding(QWidget* page, const char* name, Args&&... args) {
    Control* control = FindTableControl<Control>(page, name);
    return {Bind<Binding>(control, std::forward<Args>(args)...), control};
}

}  // namespace

bool RemovedByVariant(const QWidget* page, const char* name) {
    return page->property(kRemovedControlsProperty).toStringList().contains(QLatin1String(name));
}

std::shared_ptr<const pagekit::IBinding> ResolveBinding(QWidget* page, const BindingDecl& row) {
    MadeBinding made;
    switch (row.kind) {
        case BindingKind::Flag:
            made = MakeTableBinding<QCheckBox, FlagBinding>(page, row.control, row.position);
            break;
        case BindingKind::ListByte:
            made = MakeTableBinding<QComboBox, ListByteBinding>(
                page, row.control, row.position,
                row.codes != nullptr ? row.codes() : pagekit::CodeMap());
            break;
        case BindingKind::SpinByte:
            made = MakeTableBinding<QSpinBox, SpinByteBinding>(page, row.control, row.position);
            break;
        case BindingKind::Name:
            made = MakeTableBinding<QLineEdit, NameBinding>(page, row.control,
                                                            QString::fromUtf8(row.text));
            break;
        case BindingKind::HexCode:
            made = MakeTableBinding<QLineEdit, HexCodeBinding>(page, row.control, row.position);
            break;
        case BindingKind::Phone:
            made = MakeTableBinding<QLineEdit, PhoneBinding>(page, row.control, row.position);
            break;
        case BindingKind::DigitRun:
            made = MakeTableBinding<QLineEdit, DigitRunBinding>(page, row.control, row.position,
                                                                row.count);
            break;
        case BindingKind::TimeOrOff:
            made = MakeTableBinding<QCheckBox, TimeOrOffBinding>(
                page, row.control, FindTableControl<QTimeEdit>(page, row.partner), row.position);
            break;
        case BindingKind::RadioByte: {
            auto* container = FindTableControl<QWidget>(page, row.control);
            QButtonGroup* buttons = RadioButtonsOf(container);
            if (container != nullptr && buttons == nullptr) {
                throw UnknownControlError(std::string("step table names a container without "
                                                      "radio buttons: ") +
                                          row.control);
            }
            made = {Bind<RadioByteBinding>(buttons, row.position), buttons};
            break;
        }
        case BindingKind::DayText:
            made = MakeTableBinding<QLineEdit, DayTextBinding>(page, row.control, row.position);
            break;
    }
    std::shared_ptr<const pagekit::IBinding> binding = std::move(made.binding);
    QObject* control = made.control;
    if (row.silentLoad) {
        binding = Bind<SilentLoad>(binding, control);
    }
    return binding;
}

pagekit::Step ResolveStep(QWidget* page, const StepDecl& row) {
    pagekit::Step step =
        row.scope == pagekit::Scope::Item
            ? pagekit::ItemStep(row.location, row.view, row.mode, row.needBytes, row.bufferSize)
            : pagekit::PageStep(row.location.base, row.view, row.mode, row.needBytes,
                                row.bufferSize);
    for (const BindingDecl& binding : row.bindings) {
        step.bindings.push_back(ResolveBinding(page, binding));
    }
    return step;
}

std::vector<pagekit::Step> ResolveSteps(QWidget* page, std::span<const StepDecl> rows) {
    std::vector<pagekit::Step> steps;
    steps.reserve(rows.size());
    for (const StepDecl& row : rows) {
        steps.push_back(ResolveStep(page, row));
    }
    return steps;
}

}  // namespace corvane::plugin::pages
