#include "plugin/pages/kit/steptable.h"

#include <QVariant>

#include "plugin/pages/kit/formbuilder.h"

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

}  // namespace

bool RemovedByVariant(const QWidget* page, const char* name) {
    return page->property(kRemovedControlsProperty).toStringList().contains(QLatin1String(name));
}

std::shared_ptr<const pagekit::IBinding> ResolveBinding(QWidget* page, const BindingDecl& row) {
    std::shared_ptr<const pagekit::IBinding> binding;
    QObject* control = nullptr;
    switch (row.kind) {
        case BindingKind::Flag: {
            auto* box = FindTableControl<QCheckBox>(page, row.control);
            binding = Bind<FlagBinding>(box, row.position);
            control = box;
            break;
        }
        case BindingKind::ListByte: {
            auto* list = FindTableControl<QComboBox>(page, row.control);
            binding = Bind<ListByteBinding>(
                list, row.position, row.codes != nullptr ? row.codes() : pagekit::CodeMap());
            control = list;
            break;
        }
        case BindingKind::SpinByte: {
            auto* spin = FindTableControl<QSpinBox>(page, row.control);
            binding = Bind<SpinByteBinding>(spin, row.position);
            control = spin;
            break;
        }
        case BindingKind::Name: {
            auto* edit = FindTableControl<QLineEdit>(page, row.control);
            binding = Bind<NameBinding>(edit, QString::fromUtf8(row.text));
            control = edit;
            break;
        }
        case BindingKind::HexCode: {
            auto* edit = FindTableControl<QLineEdit>(page, row.control);
            binding = Bind<HexCodeBinding>(edit, row.position);
            control = edit;
            break;
        }
        case BindingKind::Phone: {
            auto* edit = FindTableControl<QLineEdit>(page, row.control);
            binding = Bind<PhoneBinding>(edit, row.position);
            control = edit;
            break;
        }
        case BindingKind::DigitRun: {
            auto* edit = FindTableControl<QLineEdit>(page, row.control);
            binding = Bind<DigitRunBinding>(edit, row.position, row.count);
            control = edit;
            break;
        }
        case BindingKind::TimeOrOff: {
            auto* box = FindTableControl<QCheckBox>(page, row.control);
            auto* time = FindTableControl<QTimeEdit>(page, row.partner);
            binding = Bind<TimeOrOffBinding>(box, time, row.position);
            control = box;
            break;
        }
        case BindingKind::RadioByte: {
            auto* container = FindTableControl<QWidget>(page, row.control);
            QButtonGroup* buttons = RadioButtonsOf(container);
            if (container != nullptr && buttons == nullptr) {
                throw UnknownControlError(std::string("step table names a container without "
                                                      "radio buttons: ") +
                                          row.control);
            }
            binding = Bind<RadioByteBinding>(buttons, row.position);
            control = buttons;
            break;
        }
        case BindingKind::DayText: {
            auto* edit = FindTableControl<QLineEdit>(page, row.control);
            binding = Bind<DayTextBinding>(edit, row.position);
            control = edit;
            break;
        }
    }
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
