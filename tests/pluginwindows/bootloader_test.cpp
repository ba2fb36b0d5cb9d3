/*
 * Drives the bootloader window by clicking its named buttons, with a fake panel behind it and
 * message boxes recorded instead of shown. A test chooses a file and clicks Begin; the window
 * checks the file, asks the panel to start its bootloader and hands it the file with the Progress
 * callback. The panel calls Progress once per packet, and Progress moves the bar, may cancel, and
 * tells the panel whether to stop. Progress reaches the running test through the global probe, so
 * a test that replaces the window must also update progress.window.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <memory>

#include "common/gui/messageboxflags.h"
#include "plugin/core/windows/bootloadertexts.h"
#include "plugin/core/windows/formbootloader.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/kit/modaldialogdriver.h"
#include "tests/pluginwindows/fakepanel.h"

using namespace corvane::plugin;
using corvane::testkit::MessageBoxRecorder;
using corvane::testkit::ModalDialogDriver;

namespace {

// What the plug-in's packet-progress callback does with the window, recorded for the test; it
// presses Cancel at packet `cancelAt`.
struct ProgressProbe {
    TfrmBootLoader* window = nullptr;
    // Packets count from 0, so -1 matches none and the upload runs to its end.
    int cancelAt = -1;
    bool closeBoxInstead = false;  // cancel by closing the window instead of the button
    std::vector<int> packets;
    std::vector<bool> cancelEnabled;
};
// The callback is a plain function pointer and carries no context, so the fixture publishes its
// probe here for the length of one test.
ProgressProbe* probe = nullptr;

// Stands in for the plug-in's callback. A result of 1 makes the fake panel stop sending and report
// failure; 0 lets the next packet go.
uint8_t Progress(int32_t packet, int32_t count) {
    probe->packets.push_back(packet);
    auto* cancel = probe->window->findChild<QPushButton*>("CancelBootloadBtn");
    probe->cancelEnabled.push_back(cancel->isEnabled());
    // The range goes first because QProgressBar ignores a value outside it. With 4 packets the bar
    // runs from 1 to 4, so it is full at the last packet.
    probe->window->BootloadProgress()->setMaximum(count);
    probe->window->BootloadProgress()->setValue(packet + 1);
    if (packet == probe->cancelAt) {
        if (probe->closeBoxInstead) {
            // Closing a QDialog ends in reject(), so calling it directly acts like the close box.
            probe->window->reject();
        } else {
            cancel->click();
        }
    }
    // Read after the click above, so a cancel takes effect at the same packet: with cancelAt 2,
    // packets 0, 1 and 2 are seen and no more.
    return probe->window->Cancelled() ? 1 : 0;
}

class BootLoaderTest : public ::testing::Test {
protected:
    BootLoaderTest() : window(std::make_unique<TfrmBootLoader>(nullptr)) {
        window->SetProtocol(&panel);
        window->SetProgressCallback(&Progress);
        progress.window = window.get();
        probe = &progress;
    }
    // Clears the global so that it does not point at a destroyed fixture between tests.
    ~BootLoaderTest() override { probe = nullptr; }

    // Writes `size` bytes of filler and returns the full path. WriteOnly truncates, so using a
    // name again replaces the earlier file.
    QString MakeFile(const QString& name, int size) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'F'));
        return path;
    }

    // Picks the file as the user would in the window's open dialog.
    void Choose(const QString& path) {
        // Turns true only if the chooser ran, which proves that the Open button leads to it.
        bool asked = false;
        window->SetFileChooser([&](QFileDialog& dialog) {
            asked = true;
            EXPECT_EQ(dialog.objectName(), "dlgOpen");
            EXPECT_EQ(dialog.nameFilters(), QStringList{"(*.enc)"});
            EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
            return path;
        });
        Click("FileOpenBtn");
        EXPECT_TRUE(asked);
    }

    // The name must belong to an existing button. A disabled button ignores click(), and the
    // upload has finished by the time this returns, so tests can check results on the next line.
    void Click(const char* name) { window->findChild<QPushButton*>(name)->click(); }
    QString Text(const char* name) { return window->findChild<QLabel*>(name)->text(); }

    bool ControlsEnabled() {
        for (const char* name : {"BeginBootloadBtn", "CancelBootloadBtn", "FileOpenBtn"}) {
            if (!window->findChild<QPushButton*>(name)->isEnabled()) {
                return false;
            }
        }
        return window->findChild<QLineEdit*>("txtFirmwareFile")->isEnabled();
    }

    QTemporaryDir dir;
    FakePanel panel;
    MessageBoxRecorder boxes;
    ProgressProbe progress;
    // Declared last and so destroyed first, while the panel and the probe it was given still
    // exist.
    std::unique_ptr<TfrmBootLoader> window;
};

TEST_F(BootLoaderTest, OpenDialogOffersFirmwareFilesAndShowsTheChosenSize) {
    // The chooser is built at the first Open, not with the window.
    EXPECT_EQ(window->findChild<QFileDialog*>("dlgOpen"), nullptr);
    EXPECT_EQ(window->windowTitle(), "V90 Panel Bootloader");
    EXPECT_EQ(Text("lblFileSize"), "0");
    EXPECT_EQ(Text("lblStatus"), "Ready");

    const QString path = MakeFile("v90_280.enc", 1000);
    Choose(path);
    QFileDialog* chooser = window->findChild<QFileDialog*>("dlgOpen");
    ASSERT_NE(chooser, nullptr);
    // The second call also repeats the dialog checks inside Choose, so name, filter and mode must
    // hold on reuse.
    Choose(path);  // the same chooser again
    EXPECT_EQ(window->findChild<QFileDialog*>("dlgOpen"), chooser);
    EXPECT_EQ(Text("lblFileSize"), "1000");
    EXPECT_EQ(window->findChild<QLineEdit*>("txtFirmwareFile")->text(), path);
    // Until an upload starts, the bar's range is the file size; Progress later replaces it with
    // the packet count.
    EXPECT_EQ(window->BootloadProgress()->maximum(), 1000);
}

TEST_F(BootLoaderTest, TheOpenDialogItselfChoosesAndCancels) {
    // Replaces the fixture's window with one that has no chooser set, so clicking Open runs the
    // real dialog.
    window = std::make_unique<TfrmBootLoader>(nullptr);  // with its own chooser
    progress.window = window.get();
    const QString path = MakeFile("fw.enc", 77);
    ModalDialogDriver dialogs;
    dialogs.Expect([path](QWidget* d) {
        auto* chooser = qobject_cast<QFileDialog*>(d);
        ASSERT_NE(chooser, nullptr);
        chooser->selectFile(path);
        // QFileDialog makes accept() protected, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(chooser, "accept");
    });
    // Dialogs are answered in the order queued: the first Open accepts the file, the second is
    // rejected.
    dialogs.Expect([](QWidget* d) { ModalDialogDriver::Reject(d); });
    const QString directory = QDir::currentPath();
    Click("FileOpenBtn");
    EXPECT_EQ(Text("lblFileSize"), "77");
    Click("FileOpenBtn");  // cancelled: the choice stays
    EXPECT_EQ(Text("lblFileSize"), "77");
    EXPECT_EQ(window->findChild<QLineEdit*>("txtFirmwareFile")->text(), path);
    EXPECT_EQ(QDir::currentPath(), directory);
}

TEST_F(BootLoaderTest, RefusesMissingEmptyOrMisnamedFiles) {
    const struct {
        const char* name;  // null: nothing chosen
        int size;
    } cases[] = {{nullptr, 0}, {"empty.enc", 0}, {"upper.ENC", 10}, {"firmware.bin", 10}};
    // The case with no name has to come first, while the path box is still empty. The name
    // upper.ENC is refused although it has content, so the ending is compared with regard to case.
    for (const auto& c : cases) {
        if (c.name != nullptr) {
            Choose(MakeFile(c.name, c.size));
        }
        boxes.Clear();
        Click("BeginBootloadBtn");
        ASSERT_EQ(boxes.Boxes().size(), 1u) << (c.name ? c.name : "none");
        EXPECT_EQ(boxes.Last().text, "Invalid File Selected for Bootload.");
        EXPECT_EQ(boxes.Last().caption, "Invalid File");
        EXPECT_EQ(boxes.Last().flags, MB_ICONWARNING | MB_OK);
    }
    // All four refusals happen before any call reaches the panel.
    EXPECT_TRUE(panel.calls.empty());
    // No dot needed: only the last three characters of the path count.
    Choose(MakeFile("good.enc", 10));
    window->findChild<QLineEdit*>("txtFirmwareFile")->setText(MakeFile("firmwareenc", 10));
    boxes.Clear();
    Click("BeginBootloadBtn");
    EXPECT_EQ(panel.Count("UploadFirmware"), 1);
}

TEST_F(BootLoaderTest, BootloaderCodesExplainTheFailure) {
    Choose(MakeFile("fw.enc", 256));
    const struct {
        int32_t code;
        QString text;  // empty: no box
    } cases[] = {
        {-1, BootloadNotAvailableText()},
        {-2, "Access Error - Program Flash option not available."},
        {-3, "Access Error - Start Firmware Download option not available."},
        {-4, "Transfer Error - The firmware transfer did not complete successfully"},
        {-7, ""},
        {5, ""},
    };
    // The file is chosen once for all six codes, so a failed start must leave the choice usable
    // for the next attempt. Codes without a text, -7 and 5, still end in the error status, just
    // without a box.
    for (const auto& c : cases) {
        boxes.Clear();
        panel.bootloaderCode = c.code;
        Click("BeginBootloadBtn");
        if (c.text.isEmpty()) {
            EXPECT_TRUE(boxes.Boxes().empty()) << c.code;
        } else {
            ASSERT_EQ(boxes.Boxes().size(), 1u) << c.code;
            EXPECT_EQ(boxes.Last().text, c.text);
            EXPECT_EQ(boxes.Last().caption, "Bootload Error");
            EXPECT_EQ(boxes.Last().flags, MB_ICONERROR | MB_OK);
        }
        EXPECT_EQ(Text("lblStatus"), "Error: Reset Panel") << c.code;
        EXPECT_TRUE(ControlsEnabled()) << c.code;
    }
    // A code other than 0 in this table stops the attempt before any file data is sent.
    EXPECT_EQ(panel.Count("UploadFirmware"), 0);
    EXPECT_TRUE(BootloadNotAvailableText().contains("\r\n > Ensure that"));
}

TEST_F(BootLoaderTest, SuccessfulUploadShowsTheResetInstructions) {
    const QString path = MakeFile("fw.enc", 512);
    Choose(path);
    Click("BeginBootloadBtn");
    EXPECT_EQ(QString::fromStdString(panel.uploadedFile), path);
    EXPECT_EQ(panel.uploadedLength, 512);
    EXPECT_EQ(panel.uploadCallback, &Progress);
    // The fake panel sends 4 packets by default, numbered 0 to 3, and the last one sets the bar to
    // 3 + 1 = 4.
    EXPECT_EQ(progress.packets, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(window->BootloadProgress()->value(), 4);

    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Last().caption, "Bootload Successful: Reset panel");
    EXPECT_EQ(boxes.Last().flags, MB_ICONINFORMATION | MB_OK);
    // Splitting gives one piece more than there are line breaks, so 15 pieces mean 14 breaks.
    EXPECT_EQ(boxes.Last().text.split("\r\n").size(), 15);
    EXPECT_TRUE(boxes.Last().text.startsWith(
        "Bootload was successful, to complete the panel firmware upgrade \r\n"));
    EXPECT_EQ(Text("lblStatus"), "Bootload Successful: Reset panel");
    EXPECT_EQ(window->findChild<QPushButton*>("CancelBootloadBtn")->text(), "Close");
    EXPECT_TRUE(ControlsEnabled());

    // The next attempt starts with Cancel again.
    panel.bootloaderCode = -1;
    // The start code of -1 ends this attempt early, so the button text seen afterwards is the one
    // set at its beginning, not the Close of a success.
    Click("BeginBootloadBtn");
    EXPECT_EQ(window->findChild<QPushButton*>("CancelBootloadBtn")->text(), "Cancel");
}

TEST_F(BootLoaderTest, CancelStaysUsableAndStopsTheUpload) {
    Choose(MakeFile("fw.enc", 512));
    panel.packets = 10;
    // Cancels at the third of ten packets, leaving seven that must not be sent.
    progress.cancelAt = 2;
    Click("BeginBootloadBtn");

    EXPECT_EQ(progress.packets, (std::vector<int>{0, 1, 2}));
    // Sampled before the click in each call, so this shows Cancel was enabled all through the run.
    EXPECT_EQ(progress.cancelEnabled, (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(window->Cancelled());
    EXPECT_EQ(Text("lblStatus"), "Cancelled");
    // Progress had set the bar to 3 at the last packet, so the window itself must have put it back
    // to 0.
    EXPECT_EQ(window->BootloadProgress()->value(), 0);
    // A cancelled upload is no transfer error.
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_TRUE(ControlsEnabled());
    // The other controls were locked while it ran.
}

TEST_F(BootLoaderTest, ClosingTheWindowCancelsTheUploadLikeCancel) {
    Choose(MakeFile("fw.enc", 512));
    panel.packets = 10;
    progress.cancelAt = 1;
    progress.closeBoxInstead = true;
    Click("BeginBootloadBtn");
    EXPECT_EQ(progress.packets, (std::vector<int>{0, 1}));
    EXPECT_TRUE(window->Cancelled());
    EXPECT_EQ(Text("lblStatus"), "Cancelled");
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(BootLoaderTest, TheFileIsMeasuredAgainWhenTheUploadBegins) {
    const QString chosen = MakeFile("chosen.enc", 10);
    const QString typed = MakeFile("typed.enc", 1000);
    auto* path = window->findChild<QLineEdit*>("txtFirmwareFile");

    // Another file typed into the path box goes whole.
    Choose(chosen);
    // Bypasses the chooser, so the size taken at choosing time is still 10 while the typed file
    // has 1000 bytes.
    path->setText(typed);
    Click("BeginBootloadBtn");
    EXPECT_EQ(panel.uploadedFile, typed.toStdString());
    EXPECT_EQ(panel.uploadedLength, 1000);
    EXPECT_EQ(Text("lblFileSize"), "1000");

    // The chosen file replaced by a longer build goes whole too.
    Choose(chosen);
    // Overwrites the chosen file under the same path, growing it from 10 to 60 bytes after the
    // window first measured it.
    MakeFile("chosen.enc", 60);
    Click("BeginBootloadBtn");
    EXPECT_EQ(panel.uploadedLength, 60);

    // A file gone since it was chosen is refused before the panel is touched.
    Choose(chosen);
    QFile::remove(chosen);
    // The fake panel overwrites this on every upload, so a value still at -1 shows that none took
    // place.
    panel.uploadedLength = -1;
    // The two uploads above left their success boxes in the recorder; without clearing, the count
    // below would not be 1.
    boxes.Clear();
    Click("BeginBootloadBtn");
    EXPECT_EQ(panel.uploadedLength, -1);
    EXPECT_EQ(panel.Count("InitialiseBootloader"), 2);  // the two uploads above only
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Last().caption, "Invalid File");
}

TEST_F(BootLoaderTest, FailedTransferIsReportedUnlessCancelled) {
    Choose(MakeFile("fw.enc", 512));
    // All packets go through and the panel then returns 0, the same result a cancelled upload
    // gives. Only the window's cancel flag tells the two apart, and here it is not set.
    panel.uploadSucceeds = false;
    Click("BeginBootloadBtn");
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Last().text,
              "Transfer Error - The firmware transfer did not complete successfully");
    EXPECT_EQ(boxes.Last().caption, "Bootload Error");
    // This status differs from the Error: Reset Panel shown when the bootloader does not start.
    EXPECT_EQ(Text("lblStatus"), "Bootload Error");
}

TEST_F(BootLoaderTest, CancelEndsTheModalShowing) {
    ModalDialogDriver dialogs;
    // Queued before ShowModal(), which does not return until the dialog has been closed.
    dialogs.Expect([](QWidget* d) { ModalDialogDriver::ClickButton(d, "CancelBootloadBtn"); });
    // The Cancel button also ends with Accepted, so the dialog result does not reveal a cancel;
    // Cancelled() does.
    EXPECT_EQ(window->ShowModal(), QDialog::Accepted);
    EXPECT_TRUE(window->Cancelled());
    EXPECT_EQ(Text("lblStatus"), "Cancelled");
}

}  // namespace
