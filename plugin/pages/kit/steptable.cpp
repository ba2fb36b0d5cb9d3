/*
 * Turns constant table rows into runnable steps by looking up the named controls on a built form
 * and attaching a binding to each. ResolveStepTable filters the rows, resolves each one once per
 * repetition through ResolveRow, and sorts the results into a store and a load list. ResolveRow
 * takes single bindings from ResolveBinding, tagged check boxes from AddFlagGroup and page-made
 * ones from the owner, then settles the byte need and attaches the page's rule. The form must be
 * built, its variant applied and its lists filled beforehand, because names, Tags and item counts
 * are read here and not again by this code.
 */
#include "plugin/pages/kit/steptable.h"

#include <QGroupBox>
#include <QVariant>
#include <algorithm>
#include <utility>

#include "plugin/pages/kit/kitpage.h"
#include "plugin/pages/kit/mseriescodebindings.h"
#include "plugin/pages/kit/pageforms.h"

namespace corvane::plugin::pages {

namespace {

// Dynamic property of the page holding the removed names as a string list. While it is unset the
// list reads as empty, so no control counts as removed.
constexpr char kRemovedControlsProperty[] = "kitRemovedControls";

// A null result has one meaning here: the form variant removed the control. An empty name, an
// unknown name and a control of the wrong class each throw, so a table mistake shows up when the
// table is resolved.
template <typename T>
T* FindTableControl(QWidget* page, const char* name) {
    if (name == nullptr || *name == '\0') {
        throw UnknownControlError("a step table row names no control");
    }
    // Searched as a plain QWidget first, so that a control of another class is reported as such
    // and not as missing.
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
    // Null when the variant removed the control. For the radio kinds this is the button group, not
    // the container the row names.
    QObject* control = nullptr;
};

template <typename Control, typename Binding, typename... Args>
MadeBinding MakeTableBinding(QWidget* page, const char* name, Args&&... args) {
    Control* control = FindTableControl<Control>(page, name);
    return {Bind<Binding>(control, std::forward<Args>(args)...), control};
}

}  // namespace

// The match is exact and case-sensitive, on objectName.
bool RemovedByVariant(const QWidget* page, const char* name) {
    return page->property(kRemovedControlsProperty).toStringList().contains(QLatin1String(name));
}

// Makes the one binding a row describes. Each case picks the control class and passes the row's
// fields in the order that binding's constructor takes them; `count` and `digit` change meaning
// with the kind.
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
            // Both controls go through the strict lookup, so an empty `partner` throws here,
            // unlike the optional gate of ValueByte.
            made = MakeTableBinding<QCheckBox, TimeOrOffBinding>(
                page, row.control, FindTableControl<QTimeEdit>(page, row.partner), row.position);
            break;
        case BindingKind::RadioByte: {
            auto* container = FindTableControl<QWidget>(page, row.control);
            QButtonGroup* buttons = RadioButtonsOf(container);
            // Only a container that is present but has no buttons is a table mistake; one removed
            // by the variant passes through as null.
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
        case BindingKind::ListIndex: {
            auto* list = FindTableControl<QComboBox>(page, row.control);
            // The code range follows the list's length at this moment: `count` 1 with 4 items
            // gives the run 1 to 4. Items added later would have no code, so the list must be
            // filled before the table is resolved.
            const int32_t items = list != nullptr ? list->count() : 0;
            made = {Bind<ListByteBinding>(
                        list, row.position,
                        pagekit::CodeMap::FromRuns({{row.count, row.count + items - 1}})),
                    list};
            break;
        }
        case BindingKind::ListFlag:
            made = MakeTableBinding<QComboBox, ListFlagBinding>(page, row.control, row.position);
            break;
        case BindingKind::CodeDigits:
            made = MakeTableBinding<QLineEdit, CodeDigitsBinding>(
                page, row.control, row.position,
                row.zeroDigits ? kZeroDigitsPolicy : kKeepDigitsPolicy);
            break;
        case BindingKind::NibbleFlag:
            made = MakeTableBinding<QCheckBox, NibbleFlagBinding>(page, row.control, row.position,
                                                                  row.digit);
            break;
        case BindingKind::NibbleChoice: {
            QButtonGroup* buttons = RadioButtonsOf(FindTableControl<QWidget>(page, row.control));
            made = {Bind<NibbleChoiceBinding>(buttons, row.position, row.count, row.digit),
                    buttons};
            break;
        }
        case BindingKind::ValueByte: {
            // An empty partner means the value has no gate. A partner that is named must exist as
            // a check box or have been removed by the variant.
            auto* gate = row.partner != nullptr && *row.partner != '\0'
                             ? FindTableControl<QCheckBox>(page, row.partner)
                             : nullptr;
            auto* control = FindTableControl<QWidget>(page, row.control);
            // The lookup accepted any widget, so the three classes this binding can work on are
            // checked here.
            if (control != nullptr && qobject_cast<QSpinBox*>(control) == nullptr &&
                qobject_cast<QComboBox*>(control) == nullptr &&
                qobject_cast<QCheckBox*>(control) == nullptr) {
                throw UnknownControlError(std::string("step table control of another kind: ") +
                                          row.control);
            }
            made = {Bind<ValueByteBinding>(control, gate, row.position, row.count, row.digit),
                    control};
            break;
        }
        case BindingKind::BitFlag:
            made = MakeTableBinding<QCheckBox, BitFlagBinding>(page, row.control, row.position,
                                                               row.count, row.digit);
            break;
        case BindingKind::TimeDigits:
            made = MakeTableBinding<QTimeEdit, TimeDigitsBinding>(page, row.control, row.position,
                                                                  row.digit);
            break;
        case BindingKind::SwappedSerial:
            made = MakeTableBinding<QLineEdit, SwappedSerialBinding>(
                page, row.control, row.position, row.count, row.digit);
            break;
        case BindingKind::OutputAssignment:
            made = MakeTableBinding<QCheckBox, OutputAssignmentBinding>(
                page, row.control, FindTableControl<QComboBox>(page, row.partner),
                FindTableControl<QComboBox>(page, row.third), row.position,
                OutputCodeRule{row.count, row.noActionClears});
            break;
        // These kinds need more than one binding or the page itself, which this function cannot
        // supply; ResolveRow handles them before calling it.
        case BindingKind::FlagGroup:
        case BindingKind::Own:
            throw UnknownControlError(std::string("a row of many or of the page's own bindings "
                                                  "outside a page table: ") +
                                      row.control);
    }
    std::shared_ptr<const pagekit::IBinding> binding = std::move(made.binding);
    QObject* control = made.control;
    // Wrapped last, around the finished binding, so that any kind can load silently without
    // knowing about it.
    if (row.silentLoad) {
        binding = Bind<SilentLoad>(binding, control);
    }
    return binding;
}

namespace {

// The positions of a row's controls the form has, for the computed need.
using BoundPositions = std::vector<Position>;

// The check boxes of a group at the characters their Tags name.
void AddFlagGroup(const QWidget* page, const BindingDecl& row, pagekit::Step& step,
                  BoundPositions& bound) {
    const auto* group = forms::FindControl<QGroupBox>(page, row.control);
    if (group == nullptr) {
        return;
    }
    // With direct children only, boxes inside a nested group are left to that group's own row.
    const Qt::FindChildOptions depth =
        row.directChildren ? Qt::FindDirectChildrenOnly : Qt::FindChildrenRecursively;
    for (QCheckBox* box : group->findChildren<QCheckBox*>(depth)) {
        const int32_t tag = TagOf(box);
        // Untagged boxes and negative Tags are skipped. A `count` of 0 sets no upper limit; a
        // `count` of 8 admits Tags 0 to 7.
        if (tag != kNoTag && tag >= 0 && (row.count == 0 || tag < row.count)) {
            Position position = row.position;
            // With base 8 and stride 2, the box of Tag 3 lands at 14.
            position.base += tag * row.tagStride;
            step.bindings.push_back(Bind<FlagBinding>(box, position));
            bound.push_back(position);
        }
    }
}

// Kinds whose binding is fully described by its single position. NeedOf looks at positions alone,
// so a kind that spans several units must not be added here or its need would come out too small.
bool OneUnit(BindingKind kind) {
    switch (kind) {
        case BindingKind::Flag:
        case BindingKind::ListByte:
        case BindingKind::SpinByte:
        case BindingKind::ListIndex:
        case BindingKind::ListFlag:
            return true;
        default:
            return false;
    }
}

// The byte after the last one `bound` reaches for the items of a step in `scope`.
int32_t NeedOf(const BoundPositions& bound, pagekit::Scope scope, pagekit::View view,
               int32_t items) {
    int32_t last = -1;
    // A page step makes one pass with item -1; an item step runs from 0 to items - 1.
    const int32_t first = scope == pagekit::Scope::Item ? 0 : -1;
    const int32_t end = scope == pagekit::Scope::Item ? items : 0;
    for (const Position& position : bound) {
        for (int32_t item = first; item < end; ++item) {
            last = std::max(last, position.For(item));
        }
    }
    // `last` counts units from 0, so with eight units to a byte, unit 15 needs 15 / 8 + 1 = 2
    // bytes and unit 16 needs 3. With no bound control or no items, the need is 0.
    return last < 0 ? 0 : last / pagekit::UnitsPerByte(view) + 1;
}

// `needBytes` may still be the kNeedOfBindings marker in the step returned; ResolveRow replaces
// it.
pagekit::Step StepOfRow(const StepDecl& row, int32_t locationOffset) {
    pagekit::LocationRule location = row.location;
    location.base += locationOffset;
    return row.scope == pagekit::Scope::Item
               ? pagekit::ItemStep(location, row.view, row.mode, row.needBytes, row.bufferSize)
               : pagekit::PageStep(location.base, row.view, row.mode, row.needBytes,
                                   row.bufferSize);
}

// Replaces the %1 of a repeated row's name by k + 1; whether there was one.
bool NumberRepetition(std::string& name, int32_t k) {
    // Only the first %1 is replaced, and numbering starts at 1: for k = 2, "edit%1" becomes
    // "edit3".
    const size_t at = name.find("%1");
    if (at == std::string::npos) {
        return false;
    }
    name.replace(at, 2, std::to_string(k + 1));
    return true;
}

// A row's step for repetition k (0 when the row is not repeated), its bindings and rule those of
// `owner` when there is one; `items` the page's item count.
pagekit::Step ResolveRow(QWidget* page, KitPage* owner, const StepDecl& row, int32_t k,
                         int32_t items) {
    pagekit::Step step = StepOfRow(row, row.stride * k);
    BoundPositions bound;
    // Each binding is copied because its name pointers may be redirected to the strings below.
    // Those strings last for one pass of the loop, so whatever receives the binding must not keep
    // the pointers.
    for (BindingDecl binding : row.bindings) {
        std::string name = binding.control != nullptr ? binding.control : "";
        std::string partner = binding.partner != nullptr ? binding.partner : "";
        if (row.repeat > 1) {
            if (NumberRepetition(name, k)) {
                binding.control = name.c_str();
            }
            if (NumberRepetition(partner, k)) {
                binding.partner = partner.c_str();
            }
        }
        // A group is exempt from the one-unit test because AddFlagGroup records the position of
        // every box it binds.
        if (row.needBytes == kNeedOfBindings && binding.kind != BindingKind::FlagGroup &&
            !OneUnit(binding.kind)) {
            throw std::logic_error(std::string("a computed need counts one-unit bindings only: ") +
                                   binding.control);
        }
        if (binding.kind == BindingKind::FlagGroup) {
            AddFlagGroup(page, binding, step, bound);
        } else if (binding.kind == BindingKind::Own) {
            if (owner == nullptr) {
                throw UnknownControlError("a row of the page's own bindings outside a page");
            }
            std::shared_ptr<const pagekit::IBinding> own = owner->OwnBinding(binding);
            if (binding.silentLoad) {
                own = Bind<SilentLoad>(std::move(own),
                                       forms::FindControl<QWidget>(page, binding.control));
            }
            step.bindings.push_back(std::move(own));
        } else {
            step.bindings.push_back(ResolveBinding(page, binding));
            // ResolveBinding has already thrown for an unknown name, so a control absent here was
            // removed by the variant, and its position must not raise the need.
            if (forms::FindControl<QWidget>(page, binding.control) != nullptr) {
                bound.push_back(binding.position);
            }
        }
    }
    if (row.needBytes == kNeedOfBindings) {
        step.needBytes = NeedOf(bound, row.scope, row.view, items);
    }
    // Comes after the computed need has replaced its marker, so the sum starts from a real size: 4
    // bytes plus 2 for each of 8 items gives 20.
    step.needBytes += row.itemBytes * items;
    // The step keeps a plain pointer to the page and must not run after the page is gone. Without
    // an owner the rule is left out.
    if (row.rule != nullptr && owner != nullptr) {
        step.run = [owner, rule = row.rule](pagekit::LocationBuffer& buffer,
                                            const pagekit::StepContext& context) {
            (owner->*rule)(buffer, context);
        };
    }
    return step;
}

// An operation mask of 0 stands for all operations; otherwise one shared bit is enough. A missing
// control is an answer here and not an error, so the lookup does not throw.
bool Stands(const QWidget* page, const StepDecl& row, uint32_t operation) {
    if (row.when.operations != 0 && (row.when.operations & operation) == 0) {
        return false;
    }
    return row.when.control == nullptr || *row.when.control == '\0' ||
           forms::FindControl<QWidget>(page, row.when.control) != nullptr;
}

}  // namespace

// Resolves a row apart from any page: `when`, `order` and the rule have no effect, own bindings
// throw, a repeated row gives its first repetition only, and a computed need covers one item.
pagekit::Step ResolveStep(QWidget* page, const StepDecl& row) {
    return ResolveRow(page, nullptr, row, 0, 1);
}

std::vector<pagekit::Step> ResolveSteps(QWidget* page, std::span<const StepDecl> rows) {
    std::vector<pagekit::Step> steps;
    steps.reserve(rows.size());
    for (const StepDecl& row : rows) {
        steps.push_back(ResolveStep(page, row));
    }
    return steps;
}

// Resolves the rows in table order and sorts afterwards, so the order columns never affect which
// control is looked up first.
StepLists ResolveStepTable(KitPage* page, std::span<const StepDecl> rows, uint32_t operation,
                           int32_t items) {
    struct Placed {
        int32_t key;
        pagekit::Step step;
    };
    std::vector<Placed> store;
    std::vector<Placed> load;
    for (size_t index = 0; index < rows.size(); ++index) {
        const StepDecl& row = rows[index];
        if (!Stands(page, row, operation)) {
            continue;
        }
        // Listed rows count from 1 because 0 is kNever. If the third row says 1, it ties with the
        // first row and runs after it, ahead of the second row, whose key is 2.
        const auto keyOf = [index](int16_t column) {
            return column == kListed ? int32_t(index) + 1 : int32_t(column);
        };
        // A `repeat` of 0 or 1 both give one step, with %1 left as written.
        for (int32_t k = 0; k < std::max(row.repeat, 1); ++k) {
            // Resolved once and copied into both lists, so the store and the load step share the
            // same binding objects.
            const pagekit::Step step = ResolveRow(page, page, row, k, items);
            if (row.order.store != kNever) {
                store.push_back({keyOf(row.order.store), step});
            }
            if (row.order.load != kNever) {
                load.push_back({keyOf(row.order.load), step});
            }
        }
    }
    StepLists lists;
    for (auto [placed, steps] : {std::pair{&store, &lists.store}, std::pair{&load, &lists.load}}) {
        // The sort must be stable: repetitions of a row share one key and have to stay in the
        // order of k, as do rows given equal numbers.
        std::stable_sort(placed->begin(), placed->end(),
                         [](const Placed& a, const Placed& b) { return a.key < b.key; });
        for (Placed& one : *placed) {
            steps->push_back(std::move(one.step));
        }
    }
    return lists;
}

}  // namespace corvane::plugin::pages
