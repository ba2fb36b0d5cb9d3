// The "About" box: the product logo, a link to the maker's web page, the program's version and
// build, the date of the build and the version of the client database. The main window hands in
// the version, build and database texts before showing it; the box works out its build date.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QString>

#include "common/windows/weblabel.h"
#include "database/metadatahandler.h"

namespace corvane::windows {

// The maker's web page: the link's caption and target.
inline constexpr char kMakerWebAddress[] = "https://www.velmar.example/";

// The date this program was built, as the compiler wrote it ("Sep 15 2020").
QString CompilerBuildDate();

class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* owner);

    // The build and version texts with blanks at both ends removed.
    void SetVersionTexts(const QString& build, const QString& version);
    // The database version with blanks at both ends removed.
    void SetDatabaseVersion(const QString& version);

    int ShowModal() { return exec(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void btnAboutOKClick();
    void lblAboutVelmarURLClick();

    QLabel* imgAboutLogo_;
    WebLabel* lblAboutVelmarURL_;
    QLabel* lblAboutVersionText_;
    QLabel* lblAboutBuildText_;
    QLabel* lblAboutBuildDateText_;
    QLabel* lblAboutDBText_;
    QPushButton* btnAboutOK_;
};

// Hands the box the Version of the first MetaData row; with no row the box keeps its design
// text.
void ShowDatabaseVersion(TfrmAbout& about, database::CMetaDataHandler& metaData);

}  // namespace corvane::windows
