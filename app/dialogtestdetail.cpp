/*
 * Builds a fixed-layout dialog for one test step and keeps its data views in line with the hex
 * entry. Each change of the hex field runs MaskEdit1Change, which has ApplyHexText work the text
 * into data_ and then refreshes the character view and length label from it. The spin boxes and
 * the description are independent of that path.
 */
#include "app/dialogtestdetail.h"

#include <limits>

#include "common/windows/formstyle.h"
#include "common/windows/pictures.h"

namespace corvane::app {
namespace {

using windows::Named;
using windows::Place;

QSpinBox* Spin(QWidget* parent, const char* name, int value) {
    auto* spin = Named(new QSpinBox(parent), name);
    // The range comes first, because a spin box stops at 99 by default and would clamp a larger
    // value.
    spin->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    spin->setValue(value);
    return spin;
}

// 200 groups of two letters or digits, upper case, blanks kept, "_" marking empty places.
QString HexMask() {
    QString mask = QStringLiteral(">");
    for (int i = 0; i < kTestDetailMaxBytes; ++i) {
        // A lower-case n makes a place optional, so shorter data can be entered. It also admits
        // letters beyond F, so the mask alone does not ensure hex digits.
        mask += i == 0 ? QStringLiteral("nn") : QStringLiteral(" nn");
    }
    return mask + QStringLiteral(";_");
}

}  // namespace

TdiaTestDetail::TdiaTestDetail(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("diaTestDetail"));
    setWindowTitle(QStringLiteral("Test Detail"));
    windows::ApplyFormFont(*this);
    windows::MakeDialogBorder(*this, 666, 359);

    auto* image1 = Named(new QLabel(this), "Image1");
    image1->setPixmap(windows::ProductLogo({426, 185}));
    Place(*image1, 230, 8, 426, 185);

    const auto label = [this](const char* text, int top) {
        Place(*new QLabel(QLatin1String(text), this), 8, top);
    };
    label("Step #: ", 12);
    spinStepNo = Spin(this, "spinStepNo", 1);
    Place(*spinStepNo, 110, 8, 80, 21);

    lblDatLen = Named(new QLabel(QStringLiteral("Data Length: "), this), "lblDatLen");
    Place(*lblDatLen, 8, 40, 200, 16);

    label("Data (Hex):", 204);
    MaskEdit1 = Named(new QLineEdit(this), "MaskEdit1");
    MaskEdit1->setInputMask(HexMask());
    // 200 pairs with 199 blanks between them make 400 + 199 = 599 characters.
    MaskEdit1->setMaxLength(599);
    Place(*MaskEdit1, 110, 200, 546, 21);
    // Connected after the mask is set, so setting up the field does not call the handler.
    connect(MaskEdit1, &QLineEdit::textChanged, this, &TdiaTestDetail::MaskEdit1Change);

    label("Data (Chr):", 232);
    memoString = Named(new QLineEdit(this), "memoString");
    memoString->setReadOnly(true);
    Place(*memoString, 110, 228, 546, 21);

    label("Description:", 260);
    editDescription = Named(new QLineEdit(this), "editDescription");
    Place(*editDescription, 110, 256, 546, 21);

    label("Retries: ", 72);
    SpinRetries = Spin(this, "SpinRetries", 0);
    Place(*SpinRetries, 110, 68, 80, 21);
    label("ACK Goto Step: ", 100);
    SpinACKGoto = Spin(this, "SpinACKGoto", 0);
    Place(*SpinACKGoto, 110, 96, 80, 21);
    label("NAK Goto Step", 128);
    SpinNAKGoto = Spin(this, "SpinNAKGoto", 0);
    Place(*SpinNAKGoto, 110, 124, 80, 21);

    btnCancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "btnCancel");
    Place(*btnCancel, 500, 322, 75, 25);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    btnOK = Named(new QPushButton(QStringLiteral("OK"), this), "btnOK");
    Place(*btnOK, 581, 322, 75, 25);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
}

void TdiaTestDetail::MaskEdit1Change() {
    // When the text is not accepted, the character view and length label keep showing the last
    // accepted data.
    if (!ApplyHexText(MaskEdit1->text(), data_)) {
        return;
    }
    memoString->setText(data_.characters);
    lblDatLen->setText(DataLengthText(data_));
}

}  // namespace corvane::app
