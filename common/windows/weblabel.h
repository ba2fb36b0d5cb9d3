// A label that is a link: clicking it opens its address with the system's default handler (the
// web browser). It shows bold in its link colour, underlined in its hover colour while the mouse
// is over it.
#pragma once

#include <QColor>
#include <QLabel>
#include <QString>

namespace corvane::windows {

class WebLabel : public QLabel {
    Q_OBJECT
public:
    // Shows `address` as its caption and opens it when clicked.
    WebLabel(const QString& address, QWidget* parent);

    QString Address() const { return address_; }
    QColor LinkColor() const { return linkColor_; }
    QColor HoverColor() const { return hoverColor_; }
    void SetLinkColors(const QColor& link, const QColor& hover);
    bool IsHovered() const { return hovered_; }

signals:
    // After the address was handed to the default handler.
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void ShowState();

    QString address_;
    QColor linkColor_ = Qt::blue;
    QColor hoverColor_ = Qt::blue;
    bool hovered_ = false;
};

}  // namespace corvane::windows
