/*
 * Drives the plug-in's main window for the transfer code: page moves to and from the image,
 * connect and transfer status, and the connection itself, which runs on a worker thread. A
 * transfer calls StartTimer and ShowTransferStatus, then ReportProgress as it goes on, and
 * EndTransfer to give the pages back. What a worker reports is posted to the GUI thread through
 * the event queue. Cancelling is cooperative: the Cancel button sets a flag that ReportProgress
 * returns. ConnectPanel records the kind of link in links_, which each time estimate starts from,
 * and Disconnect clears it.
 */
#include "plugin/core/adaptors/formadaptor.h"

#include <QCheckBox>
#include <QMetaObject>
#include <QThread>
#include <exception>
#include <future>
#include <stdexcept>
#include <thread>
#include <typeinfo>

#include "common/gui/messageboxflags.h"
#include "common/gui/messageboxsingleton.h"

namespace FormAdaptors {

using corvane::plugin::IPluginMainWindow;

namespace {

// The wait between two rounds of window events in ConnectPanel; it bounds how long a Cancel click
// lies unnoticed while the worker connects.
constexpr auto kConnectPoll = std::chrono::milliseconds(50);
constexpr auto kAfterConnectPause = std::chrono::milliseconds(1000);
constexpr char kRangeCheckText[] =
    "A range check error occurred. This means that there are text fields with data which is not "
    "the correct length.";

void ProcessEvents() {
    QCoreApplication::processEvents();
}

void ShowError(const QString& text, const QString& caption) {
    corvane::gui::MessageBoxSingleton::Instance().Show(text, caption, MB_ICONERROR);
}

// The text is the compiler's own spelling of the type, which may be mangled; it serves as a
// message caption only.
QString ClassName(const std::exception& error) {
    return QString::fromLatin1(typeid(error).name());
}

// The bar's range starts one before the first unit, which is where it stands.
void ShowProgressRange(QProgressBar* bar, int32_t maximum, int32_t first) {
    // With first 1 and maximum 100 the bar ends up running from 0 to 100 and standing at 0; with
    // first 0 it runs from -1.
    bar->setMinimum(0);
    bar->setValue(0);
    bar->setMaximum(maximum);
    bar->setValue(maximum);
    bar->setMinimum(first - 1);
    bar->setValue(first - 1);
}

// Answers whether the caller runs on the thread that owns `object`.
bool OnThreadOf(const QObject* object) {
    return object->thread() == QThread::currentThread();
}

}  // namespace

FormAdaptor::FormAdaptor(IPluginMainWindow* form, QCoreApplication* application,
                         QORWrapper::IProtocolLayer* protocol, std::function<void()> abortConnect,
                         corvane::platform::Clock& clock)
    : form_(form),
      window_(form != nullptr ? form->Window() : nullptr),
      application_(application),
      protocol_(protocol),
      abortConnect_(std::move(abortConnect)),
      clock_(clock) {
    // The member initialisers have already run here, which is why the one of window_ has to cope
    // with a null form by itself.
    if (form == nullptr || window_ == nullptr) {
        throw std::invalid_argument("The GUI manager needs the main window.");
    }
    // Owned with the main window, like its pages.
    connectStatus_ = new corvane::plugin::TfrmConnectStatus(window_.data());
    // The worker sees the main window's Cancel only through this flag.
    QObject::connect(form->TransferStatus().cancel, &QPushButton::clicked, &connections_,
                     [this] { cancelled_ = true; });
    // The rights come before OpenFirstPage, because that takes the first button that is enabled
    // and not hidden.
    form->ApplyTabRights();
    OpenFirstPage();
    RegisterTabCheckBoxes();
    // A page built when first shown brings its boxes then.
    checkBoxes_.ExpectLater(form->UnbuiltSectionKeys());
    checkBoxes_.LayOut();
    // The callback holds a pointer to this object, so the destructor has to take it off the form
    // again.
    form->OnPageBuilt([this](QWidget* page) {
        RegisterBoxesOf(page);
        checkBoxes_.ExpectLater(form_->UnbuiltSectionKeys());
        checkBoxes_.LayOut();
    });
}

FormAdaptor::~FormAdaptor() {
    // The window may outlive its manager in the host's panel.
    if (window_ != nullptr) {
        // The empty callback replaces the one set in the constructor; without this, a page built
        // later would call into a destroyed object.
        form_->OnPageBuilt({});
    }
}

void FormAdaptor::OpenFirstPage() {
    // Children that are no push buttons fail the cast and are passed over. isHidden is asked
    // rather than isVisible, since a button is not visible as long as its window has not been
    // shown. When no button qualifies, no page is opened.
    for (QObject* child : form_->TransferStatus().pageButtons->children()) {
        auto* button = qobject_cast<QPushButton*>(child);
        if (button != nullptr && button->isEnabled() && !button->isHidden()) {
            form_->btnPanelButtonClick(button);
            return;
        }
    }
}

bool FormAdaptor::IsCancelled() const {
    // Either flag counts, which is why SetCancelled writes both: clearing cancelled_ alone could
    // leave the form's own flag answering true. The form is asked only while window_ is set.
    return cancelled_ || (window_ != nullptr && form_->Cancelled());
}

uint8_t* FormAdaptor::GetImage() {
    return form_->Image();
}
uint8_t* FormAdaptor::GetDorvoBlock() {
    return form_->DorvoBlock();
}
uint8_t* FormAdaptor::GetSkyra2Block() {
    return form_->Skyra2Block();
}
int32_t FormAdaptor::GetImageLength() const {
    return static_cast<int32_t>(form_->ImageLength());
}

void FormAdaptor::SetCancelled(bool cancelled) {
    cancelled_ = cancelled;
    form_->SetCancelled(cancelled);
}

void FormAdaptor::SetConnectStatusText(const char* text) {
    connectStatus_->lblStatus()->setText(QString::fromUtf8(text));
}

void FormAdaptor::StartTimer() {
    // ReportProgress measures the elapsed time from here, so this has to be called before the
    // first report of a transfer.
    startTime_ = clock_.Now();
}

// Runs a page move and turns its standard exceptions into message boxes. A store asks for a reload
// on out_of_range, so the fields go back to what the image holds before the message appears;
// dorvoGroup picks the set of pages. A load does not ask for it, since that would only repeat the
// step that has just failed. The out_of_range handler has to stand first, because std::exception
// would catch it as well.
template <typename Body>
void FormAdaptor::GuardedPageMove(Body&& body, bool reloadOnRangeError, bool dorvoGroup) {
    try {
        body();
    } catch (const std::out_of_range& error) {
        if (!reloadOnRangeError) {
            ShowError(QString::fromUtf8(error.what()), ClassName(error));
            return;
        }
        // A handler does not catch what another handler of the same try throws, so the reload
        // needs a try of its own. If it fails, its message comes first and the range message still
        // follows.
        try {
            dorvoGroup ? form_->LoadAllDorvoPagesFromImage() : form_->LoadAllPagesFromImage();
        } catch (const std::exception& reload) {
            ShowError(QString::fromUtf8(reload.what()), ClassName(reload));
        }
        ShowError(QString::fromLatin1(kRangeCheckText), QString::fromUtf8(error.what()));
    } catch (const std::exception& error) {
        ShowError(QString::fromUtf8(error.what()), ClassName(error));
    }
}

void FormAdaptor::StoreAllPages() {
    GuardedPageMove([this] { form_->StoreAllPagesToImage(); }, true, false);
}

void FormAdaptor::LoadAllPages() {
    GuardedPageMove([this] { form_->LoadAllPagesFromImage(); }, false, false);
}

void FormAdaptor::StoreDorvoPages() {
    GuardedPageMove([this] { form_->StoreAllDorvoPagesToImage(); }, true, true);
}

void FormAdaptor::LoadDorvoPages() {
    GuardedPageMove([this] { form_->LoadAllDorvoPagesFromImage(); }, false, true);
}

void FormAdaptor::Show() {
    window_->show();
    window_->update();
    form_->TransferStatus().pageButtons->update();
}

void FormAdaptor::SetSize(int32_t width, int32_t height) {
    window_->resize(width, height);
    // The page area gets the width the button column leaves, plus 2: a width of 800 with a column
    // of 150 gives 652.
    form_->TransferStatus().pageArea->resize(
        width + 2 - form_->TransferStatus().pageButtons->width(), height);
    form_->TransferStatus().pageButtons->resize(form_->TransferStatus().pageButtons->width(),
                                                height);
}

void FormAdaptor::ShowConnectStatus(const QString& label, const QString& caption) {
    connectStatus_->SetCancelEnabled(false);
    connectStatus_->show();
    connectStatus_->lblStatus()->setText(label);
    connectStatus_->setWindowTitle(caption);
    // Lets the window paint before the caller blocks this thread in a protocol call.
    ProcessEvents();
}

void FormAdaptor::CloseConnectStatus() {
    connectStatus_->hide();
    ProcessEvents();
}

int32_t FormAdaptor::SetPanelDateTime(const PanelDateTime* clock) {
    ShowConnectStatus(QStringLiteral("Setting Panel Date/Time..."),
                      QStringLiteral("Sending Date/Time..."));
    int32_t result = 0;
    try {
        result = protocol_->SetPanelDateTime(clock);
    } catch (...) {
        // The status window has to go after an error too, so it is closed before the exception
        // travels on to the caller.
        CloseConnectStatus();
        throw;
    }
    CloseConnectStatus();
    return result;
}

bool FormAdaptor::ReportProgress(const char* text, int32_t position) {
    // Once the flag is set nothing more is posted, and the return value tells the worker to stop.
    // The position counts in the units given to ShowTransferStatus or ReportBlockStart, and the
    // elapsed time is in seconds.
    if (!cancelled_) {
        const double elapsed = std::chrono::duration<double>(clock_.Now() - startTime_).count();
        const double timeLeft = estimator_.Report(position, elapsed, progressMaximum_);
        QString label = QString::fromUtf8(text);
        if (showTimeLeft_) {
            label += QStringLiteral(" ") + corvane::plugin::FormatTimeRemaining(timeLeft) +
                     QStringLiteral("remain.");
        }
        // The widgets belong to the GUI thread; the worker only posts what they show.
        QWidget* window = window_.data();
        if (window != nullptr) {
            IPluginMainWindow* form = form_;
            // The label and position are captured by value, because the worker has moved on when
            // the call runs. The window is the receiver, so Qt drops a call still queued when the
            // window is destroyed.
            QMetaObject::invokeMethod(
                window,
                [form, label, position] {
                    form->TransferStatus().progress->setValue(position);
                    form->TransferStatus().status->setText(label);
                },
                Qt::QueuedConnection);
        }
    }
    return cancelled_;
}

void FormAdaptor::ShowTransferStatus(const char* caption, int32_t first, int32_t last,
                                     bool showCancel, bool showTimeLeft) {
    if (window_ == nullptr) {
        return;
    }
    // From here the pages are out of reach until EndTransfer, so each call needs its EndTransfer,
    // also after a failed transfer.
    form_->TransferStatus().pageButtons->setEnabled(false);
    form_->TransferStatus().pageArea->setVisible(false);
    form_->TransferStatus().cancel->setEnabled(showCancel);
    // The one argument governs both the bar and the remaining time that ReportProgress adds to its
    // text; the dOrvo log read passes false and shows neither.
    showTimeLeft_ = showTimeLeft;
    form_->TransferStatus().progress->setVisible(showTimeLeft);
    estimator_.Start(links_, first);
    SetProgressRange(last, first);
    form_->TransferStatus().status->setText(QString::fromUtf8(caption));
    form_->DisablePageButtons();
    form_->TransferStatus().animation->Start();
    QFrame* status = form_->TransferStatus().panel;
    // Centred where the pages were, so that it stands clear of the page-button column.
    const QRect pages = form_->TransferStatus().pageArea->geometry();
    // move places the top left corner, so half the panel's size is taken off the centre: a centre
    // of (400, 300) and a panel of 200 by 100 give (300, 250).
    status->move(pages.center() - QPoint(status->width() / 2, status->height() / 2));
    status->show();
    status->raise();
    ProcessEvents();
}

void FormAdaptor::SetProgressRange(int32_t maximum, int32_t first) {
    // Kept in step with the bar, because ReportProgress hands this value to the estimator.
    progressMaximum_ = maximum;
    ShowProgressRange(form_->TransferStatus().progress, maximum, first);
}

void FormAdaptor::ReportBlockStart(const char* caption, int32_t first, int32_t last) {
    // The estimate starts afresh at the block's first unit while the status panel stays up. These
    // members change at once but the bar only when the posted call runs; posted calls keep their
    // order, so progress reported afterwards meets the new range.
    estimator_.Start(links_, first);
    progressMaximum_ = last;
    // Posted, as the progress is: the line does not wait for the window to repaint.
    QWidget* window = window_.data();
    if (window != nullptr) {
        IPluginMainWindow* form = form_;
        const QString text = QString::fromUtf8(caption);
        QMetaObject::invokeMethod(
            window,
            [form, text, first, last] {
                ShowProgressRange(form->TransferStatus().progress, last, first);
                form->TransferStatus().status->setText(text);
            },
            Qt::QueuedConnection);
    }
}

void FormAdaptor::CopyImageOut(uint8_t* buffer, int32_t length) {
    // The length is checked before the cast, since a negative one would turn into a huge count: -1
    // becomes 4294967295. A null buffer copies nothing.
    if (buffer != nullptr && length > 0) {
        form_->CopyImageOut(buffer, static_cast<uint32_t>(length));
    }
}

void FormAdaptor::CopyDorvoBlockOut(uint8_t* buffer) {
    if (buffer != nullptr) {
        form_->CopyDorvoBlockOut(buffer);
    }
}

void FormAdaptor::CopySkyra2BlockOut(uint8_t* buffer) {
    if (buffer != nullptr) {
        form_->CopySkyra2BlockOut(buffer);
    }
}

void FormAdaptor::EndTransfer() {
    // Progress the worker posted last must not show after the panel is gone.
    ProcessEvents();
    form_->TransferStatus().cancel->setEnabled(false);
    form_->TransferStatus().animation->Stop();
    form_->TransferStatus().panel->hide();
    // Counterpart of DisablePageButtons in ShowTransferStatus: the rights are applied again rather
    // than every button being enabled.
    form_->ApplyTabRights();
    form_->TransferStatus().pageButtons->setEnabled(true);
    form_->TransferStatus().pageArea->setVisible(true);
}

void FormAdaptor::ReportConnectProgress(const char* text) {
    const QString label = QString::fromUtf8(text);
    // On the GUI thread a posted call would wait until the caller returns to the event loop, so
    // the text is set directly and the events are processed to paint it.
    if (OnThreadOf(connectStatus_)) {
        connectStatus_->lblStatus()->setText(label);
        ProcessEvents();
        return;
    }
    // The library reports from the connect worker: the GUI thread shows it.
    QPointer<corvane::plugin::TfrmConnectStatus> window = connectStatus_;
    QMetaObject::invokeMethod(
        connectStatus_.data(),
        [window, label] {
            if (window != nullptr) {
                window->lblStatus()->setText(label);
            }
        },
        Qt::QueuedConnection);
}

int32_t FormAdaptor::Disconnect() {
    connectStatus_->SetCancelEnabled(false);
    connectStatus_->lblStatus()->setText(QStringLiteral("Disconnecting..."));
    connectStatus_->setWindowTitle(QStringLiteral("Disconnecting..."));
    connectStatus_->show();
    ProcessEvents();
    int32_t result = 0;
    try {
        result = protocol_->DisconnectPanel(1);
    } catch (...) {
        // The links are cleared on both ways out, so that a disconnect that throws does not leave
        // the old kind of link to the next time estimate.
        links_ = {};
        CloseConnectStatus();
        throw;
    }
    links_ = {};
    CloseConnectStatus();
    return result;
}

void FormAdaptor::HideConnectStatus() {
    connectStatus_->hide();
}

int32_t FormAdaptor::ConnectedToPanel(bool extended) {
    // Overwrites the value ConnectPanel took from its parameters, so time estimates started after
    // this call use the new one.
    links_.extendedLink = extended;
    protocol_->ConnectedToPanel(extended ? 1 : 0);
    return 0;
}

// Runs the protocol's ConnectPanel on a worker thread while this thread keeps handling window
// events, and answers the protocol's result, or -1 after a cancel. params must not be null and has
// to stay valid until the return, since the worker uses it through the pointer.
int32_t FormAdaptor::ConnectPanel(PanelConnectionParams* params, ConnectProgressCallback callback) {
    corvane::plugin::TfrmConnectStatus& window = *connectStatus_;
    window.SetCancelled(false);
    window.SetCancelEnabled(true);
    params->progress = callback;
    form_->TransferStatus().pageButtons->setEnabled(false);
    form_->TransferStatus().pageArea->setVisible(false);
    window.show();
    window.imgProgressDisplay()->setVisible(true);
    const bool direct = params->directLink != 0;
    window.lblStatus()->setText(direct ? QStringLiteral("Opening COM Port...")
                                       : QStringLiteral("Attempting to connect to panel..."));
    links_.directLink = direct;
    links_.cloudLink = params->slowLink != 0;
    links_.extendedLink = params->reserved != 0;
    window.setWindowTitle(QStringLiteral("Connecting..."));
    ProcessEvents();

    // The task keeps an exception thrown on the worker, and pending.get() throws it again on this
    // thread, where the catch below restores the window. Thrown in a bare thread function, it
    // would end the process.
    std::packaged_task<int32_t()> task(
        [protocol = protocol_, params] { return protocol->ConnectPanel(params); });
    std::future<int32_t> pending = task.get_future();
    int32_t result = 0;
    bool cancelled = false;
    try {
        std::thread worker(std::move(task));
        bool aborted = false;
        // A wait of zero only asks whether the worker is done. The loop does not end on a cancel
        // but goes on until the worker has finished, so the join below does not block the window
        // for long.
        while (pending.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
            // The cancel may be seen in many rounds, so aborted limits abortConnect_ to a single
            // call.
            if (window.Cancelled() && !aborted) {
                // Cooperative: the library gives up its port wait and the worker ends.
                aborted = true;
                if (abortConnect_) {
                    abortConnect_();
                }
            }
            ProcessEvents();
            pending.wait_for(kConnectPoll);
        }
        worker.join();
        // Read after the worker has ended, so a cancel that came too late to stop the connection
        // still counts. get() is called even then, so an exception of the worker takes precedence
        // over the cancel.
        cancelled = window.Cancelled();
        result = pending.get();
        if (cancelled) {
            result = 0;
        }
    } catch (...) {
        // The clean-up further down is not reached after an exception, so the window is hidden and
        // the pages are given back here.
        window.SetCancelEnabled(false);
        window.imgProgressDisplay()->setVisible(false);
        window.hide();
        form_->TransferStatus().pageButtons->setEnabled(true);
        form_->TransferStatus().pageArea->setVisible(true);
        throw;
    }
    clock_.Pause(kAfterConnectPause);
    window.SetCancelEnabled(false);
    window.imgProgressDisplay()->setVisible(false);
    // After a successful connection the window stays open for the authentication texts set below,
    // unless directOnly is set; HideConnectStatus can take it down later.
    if (result != PANEL_CONNECT_OK || params->directOnly != 0) {
        window.hide();
    }
    if (result == PANEL_CONNECT_OK) {
        // The status window, built only when the user asks for it, gets the layer then.
        statusLayerSet_ = true;
        window.lblStatus()->setText(
            direct ? QStringLiteral("Successfully opened port. \nSending Authentication Codes...")
                   : QStringLiteral("Port Opened, Authenticating..."));
        window.setWindowTitle(
            direct ? QStringLiteral("Successfully connected to panel. Authenticating...")
                   : QStringLiteral("Authenticating..."));
    }
    ProcessEvents();
    form_->TransferStatus().pageButtons->setEnabled(true);
    form_->TransferStatus().pageArea->setVisible(true);
    // The conditional binds last: a cancel seen now or earlier gives -1, so the 0 stored after a
    // cancel does not reach the caller.
    return window.Cancelled() || cancelled ? -1 : result;
}

bool FormAdaptor::IsNuboExtended(PanelConnectionParams* /*params*/) {
    return protocol_->IsNuboExtended(0) != 0;
}

bool FormAdaptor::DisplayPanelStatus() {
    connectStatus_->SetCancelEnabled(false);
    connectStatus_->show();
    connectStatus_->lblStatus()->setText(QStringLiteral("Retrieving Panel Status..."));
    connectStatus_->setWindowTitle(QStringLiteral("Retrieving Panel Status..."));
    ProcessEvents();
    bool shown = false;
    try {
        corvane::plugin::IPanelStatusWindow* status = form_->PanelStatus();
        // The status window gets the protocol layer only once a ConnectPanel has succeeded. When
        // there is no status window, nothing is read and the answer is false.
        if (status != nullptr && statusLayerSet_) {
            status->SetProtocol(protocol_);
        }
        shown = status != nullptr && status->ReadAndShow();
    } catch (...) {
        CloseConnectStatus();
        throw;
    }
    CloseConnectStatus();
    return shown;
}

void FormAdaptor::SetAllPartialChecked(bool checked) {
    checkBoxes_.SetAllChecked(checked);
}

void FormAdaptor::RegisterBoxesOf(QObject* component) {
    // Walks the whole object tree below component, which must not be null. The constructor starts
    // it at the main window, the page callback at a page built later.
    auto* box = qobject_cast<QCheckBox*>(component);
    const QString name = component->objectName();
    // A box that can never be ticked (a placeholder page's) selects no section.
    if (box != nullptr && box->isCheckable() && name.contains(QStringLiteral("chkUpdate")) &&
        name.contains(QStringLiteral("Tab"))) {
        // Cuts the 9 characters of chkUpdate off the front and the 3 of Tab off the end:
        // chkUpdateZonesTab has 17 characters and gives the key Zones. The cut goes by position,
        // so it suits names that begin and end with these parts.
        checkBoxes_.Register(name.mid(9, name.size() - 9 - 3), box);
    }
    for (QObject* child : component->children()) {
        RegisterBoxesOf(child);
    }
}

void FormAdaptor::RegisterTabCheckBoxes() {
    RegisterBoxesOf(window_.data());
}

void FormAdaptor::UnregisterTabCheckBox(const QString& key) {
    checkBoxes_.Unregister(key);
}

bool FormAdaptor::IsChecked(QStringView key) const {
    // An invalid_argument from the list counts as not ticked, so that asking for such a key does
    // not break off the caller's work; other exceptions pass through.
    try {
        return checkBoxes_.IsChecked(key.toString());
    } catch (const std::invalid_argument&) {
        return false;
    }
}

int32_t FormAdaptor::CountChecked() const {
    return checkBoxes_.CountChecked();
}

bool FormAdaptor::AllChecked() const {
    return checkBoxes_.AllChecked();
}

}  // namespace FormAdaptors
