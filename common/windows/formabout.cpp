/*
 * Builds a fixed-size dialog with captions on the left and value labels that share one right edge.
 * The constructor creates the controls with placeholder values and then fills in the build date;
 * the other values arrive through the two setters, which trim them. ShowDatabaseVersion reads the
 * metadata rows and passes the first one's version to its setter. OK ends the modal loop with
 * mrOk.
 */
#include "common/windows/formabout.h"

#include <cstring>

#include "common/windows/builddate.h"
#include "common/windows/formstyle.h"
#include "common/windows/modalresult.h"
#include "common/windows/pictures.h"

namespace corvane::windows {
namespace {

constexpr int kTextRightEdge = 287;
constexpr int kTextWidth = 150;

QLabel* AddLabel(QWidget& parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, &parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

}  // namespace

QString CompilerBuildDate() {
    // The compiler fixes __DATE__ when it compiles this source file; it is not the day the program
    // runs.
    return QString::fromLatin1(__DATE__);
}

TfrmAbout::TfrmAbout(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About"));
    // Comes before the children are created: they inherit this font, and the size hints used for
    // placing them depend on it.
    ApplyFormFont(*this);
    MakeDialogBorder(*this, 311, 296);

    imgAboutLogo_ = AddLabel(*this, "imgAboutLogo", QString());
    imgAboutLogo_->setPixmap(ProductLogo({289, 113}));
    imgAboutLogo_->setAlignment(Qt::AlignCenter);
    Place(*imgAboutLogo_, 10, 8, 289, 113);

    lblAboutVelmarURL_ = new WebLabel(QLatin1String(kMakerWebAddress), this);
    lblAboutVelmarURL_->setObjectName(QStringLiteral("lblAboutVelmarURL"));
    // The address is as wide as its text in the window's font, centred below the logo.
    const QSize address = lblAboutVelmarURL_->sizeHint().boundedTo(QSize(289, 40));
    // An address 131 pixels wide starts at (311 - 131) / 2 = 90.
    Place(*lblAboutVelmarURL_, (311 - address.width()) / 2, 127, address.width(), address.height());
    connect(lblAboutVelmarURL_, &WebLabel::clicked, this, &TfrmAbout::lblAboutVelmarURLClick);

    const struct {
        const char* name;
        const char* text;
        int top;
    } captions[] = {
        {"lblAboutVersion", "Version:", 179},
        {"lblAboutBuild", "Build:", 199},
        {"lblAboutBuildDate", "Build Date:", 219},
        {"lblAboutDB", "Database Version:", 239},
    };
    for (const auto& caption : captions) {
        Place(*AddLabel(*this, caption.name, QLatin1String(caption.text)), 20, caption.top);
    }

    // With the right edge at 287 and a width of 150, each value label spans x = 137 to 287, so
    // texts of different lengths end in line.
    const auto addText = [this](const char* name, const char* text, int top) {
        QLabel* label = AddLabel(*this, name, QLatin1String(text));
        PlaceRightAligned(*label, kTextRightEdge, top, kTextWidth);
        return label;
    };
    lblAboutVersionText_ = addText("lblAboutVersionText", "0.0.0", 179);
    lblAboutBuildText_ = addText("lblAboutBuildText", "000", 199);
    lblAboutBuildDateText_ = addText("lblAboutBuildDateText", "21/12/2012", 219);
    lblAboutDBText_ = addText("lblAboutDBText", "21/12/2012", 239);

    btnAboutOK_ = new QPushButton(QStringLiteral("OK"), this);
    btnAboutOK_->setObjectName(QStringLiteral("btnAboutOK"));
    btnAboutOK_->setDefault(true);
    Place(*btnAboutOK_, 228, 263, 75, 25);
    connect(btnAboutOK_, &QPushButton::clicked, this, &TfrmAbout::btnAboutOKClick);

    // Writes to lblAboutBuildDateText_, so that label must exist by now.
    FormCreate();
}

void TfrmAbout::FormCreate() {
    // Trimming drops the padding of a one-digit day: " 5/09/2020" is shown as "5/09/2020".
    lblAboutBuildDateText_->setText(GetBuildDateText(CompilerBuildDate()).trimmed());
}

void TfrmAbout::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnScreen(*this);
}

void TfrmAbout::SetVersionTexts(const QString& build, const QString& version) {
    lblAboutBuildText_->setText(build.trimmed());
    lblAboutVersionText_->setText(version.trimmed());
}

void TfrmAbout::SetDatabaseVersion(const QString& version) {
    lblAboutDBText_->setText(version.trimmed());
}

void TfrmAbout::btnAboutOKClick() {
    done(mrOk);
}

void TfrmAbout::lblAboutVelmarURLClick() {
    // Visited: purple from now on, also when hovered.
    lblAboutVelmarURL_->SetLinkColors(Qt::darkMagenta, Qt::darkMagenta);
}

void ShowDatabaseVersion(TfrmAbout& about, database::CMetaDataHandler& metaData) {
    // front() needs at least one row, so the vector is tested as well as the returned count.
    if (metaData.SelectAll() > 0 && !metaData.Records.empty()) {
        // The reference keeps an array's type, so sizeof covers the whole field and strnlen stops
        // there if no terminator is stored; a plain auto would give the size of a pointer.
        const auto& version = metaData.Records.front().Version;
        about.SetDatabaseVersion(
            QString::fromUtf8(version, static_cast<qsizetype>(strnlen(version, sizeof version))));
    }
}

}  // namespace corvane::windows
