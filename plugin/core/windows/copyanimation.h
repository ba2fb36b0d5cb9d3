// The copy-files animation of the transfer status panel: a sheet that travels from one folder to
// the other in 35 frames (0 to 34), drawn in code.
#pragma once

#include <QTimer>
#include <QWidget>

namespace corvane::plugin {

class CopyAnimation : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLastFrame = 34;

    explicit CopyAnimation(QWidget* parent);

    void Start();
    void Stop();
    bool Active() const { return timer_.isActive(); }
    int Frame() const { return frame_; }

    QSize sizeHint() const override { return {272, 60}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void NextFrame();

    QTimer timer_;
    int frame_ = 0;
};

}  // namespace corvane::plugin
