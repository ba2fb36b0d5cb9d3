// The progress window of the client import and export: a comment and a bar.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QString>
#include <cstdint>

namespace corvane::app {

inline constexpr char kMaxProgressError[] = "The max progress value must be greater than zero.";

class TfrmKVRProgress : public QDialog {
    Q_OBJECT
public:
    // Empty comment, range 0 to 100, not shown.
    explicit TfrmKVRProgress(QWidget* owner);
    // Sets the comment, the maximum and position 0, and shows the window modeless. Throws
    // std::invalid_argument(kMaxProgressError) when `max` is not above zero.
    TfrmKVRProgress(QWidget* owner, const QString& text, int32_t max);

    // A non-empty `text` replaces the comment at once; then the bar moves to `position`.
    void UpdateProgress(int32_t position, const QString& text);

    QLabel* lblProgressComment() const { return lblProgressComment_; }
    QProgressBar* KVRProgress() const { return KVRProgress_; }

private:
    QLabel* lblProgressComment_;
    QProgressBar* KVRProgress_;
};

}  // namespace corvane::app
