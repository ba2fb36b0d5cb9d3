// A module with its own copy of the GUI services, for proving that message boxes, the
// modal-begin handler and our widget classes work across module copies.
#include <QWidget>

#include "abi/moduleexport.h"
#include "common/gui/messageboxsingleton.h"
#include "common/gui/modalbegin.h"
#include "common/gui/radiogroup.h"

CORVANE_EXPORT int32_t ModuleAttach(void) {
    return 1;
}

CORVANE_EXPORT void ModuleDetach(void) {}

// Shows a box through this module's singleton; 0 when that failed.
CORVANE_EXPORT int32_t ShowModuleBox(const char16_t* text, const char16_t* caption,
                                     uint32_t flags) noexcept {
    try {
        return corvane::gui::MessageBoxSingleton::Instance().Show(
            QString::fromUtf16(text), QString::fromUtf16(caption), flags);
    } catch (...) {
        return 0;
    }
}

// Calls the application's modal-begin handler through this module's copy.
CORVANE_EXPORT void CallModuleModalBegin(QObject* sender) noexcept {
    try {
        corvane::gui::CallOnModalBegin(sender);
    } catch (...) {
    }
}

// A radio group made by this module's copy of the class, with two items, owned by `parent`.
CORVANE_EXPORT QWidget* CreateModuleRadioGroup(QWidget* parent, const char* name) noexcept {
    try {
        auto* group = new corvane::gui::RadioGroup(parent);
        group->setObjectName(QString::fromUtf8(name));
        group->SetItems({QStringLiteral("Day"), QStringLiteral("Night")});
        return group;
    } catch (...) {
        return nullptr;
    }
}
