/*
 * Paints the logo, the icons and the page picture onto transparent pixmaps from coordinates
 * written into the code. The small list images and the audit-log page have one fixed size and are
 * finished when their function returns. The application icon instead hands Qt an engine that runs
 * ApplicationPicture again for each size requested. No picture is kept between calls, so a caller
 * that wants to reuse one has to hold on to it.
 */
#include "common/windows/pictures.h"

#include <QApplication>
#include <QFont>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

namespace corvane::windows {
namespace {

constexpr int kSmall = 16;

// A new QPixmap starts with undefined content, so the fill has to come before any painting;
// otherwise the untouched corners could show garbage.
QPixmap Transparent(QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QPixmap Gear() {
    QPixmap pixmap = Transparent({kSmall, kSmall});
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 90, 100));
    // Moves the origin to the centre of the 16-pixel square, so that the teeth can be turned
    // around it.
    p.translate(8, 8);
    // Eight steps of 45 degrees make the full turn. Each tooth reaches from radius 7.5 in to 3.5,
    // so the disc of radius 5 drawn afterwards covers the inner ends, and the white hub has to
    // come last.
    for (int tooth = 0; tooth < 8; ++tooth) {
        p.drawRect(QRectF(-1.5, -7.5, 3, 4));
        p.rotate(45);
    }
    p.drawEllipse(QPointF(0, 0), 5, 5);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(0, 0), 2, 2);
    return pixmap;
}

QPixmap Person() {
    QPixmap pixmap = Transparent({kSmall, kSmall});
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 90, 170));
    p.drawEllipse(QPointF(8, 4.5), 3.5, 3.5);
    QPainterPath body;
    body.moveTo(1.5, 15.5);
    // With these control points the shoulders peak at about y = 10.6, which leaves a gap below the
    // head, whose lower edge is at y = 8.
    body.cubicTo(1.5, 9, 14.5, 9, 14.5, 15.5);
    body.closeSubpath();
    p.drawPath(body);
    return pixmap;
}

// Two letters stacked on the left, an arrow on the right pointing down or up.
QPixmap SortMark(QChar upper, QChar lower, bool arrowDown) {
    QPixmap pixmap = Transparent({kSmall, kSmall});
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("Sans Serif"));
    // A size in pixels, not points, keeps each letter inside its 8 x 8 cell whatever the screen's
    // resolution.
    font.setPixelSize(7);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 0, 8, 8), Qt::AlignCenter, QString(upper));
    p.drawText(QRect(0, 8, 8, 8), Qt::AlignCenter, QString(lower));
    p.drawLine(QPointF(12, 2), QPointF(12, 14));
    const QPolygonF head = arrowDown ? QPolygonF({QPointF(9, 11), QPointF(15, 11), QPointF(12, 15)})
                                     : QPolygonF({QPointF(9, 5), QPointF(15, 5), QPointF(12, 1)});
    p.setBrush(Qt::black);
    p.drawPolygon(head);
    return pixmap;
}

}  // namespace

QPixmap ProductLogo(QSize size) {
    QPixmap pixmap = Transparent(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("Sans Serif"));
    font.setBold(true);
    // The text grows with the height but never drops below 8 pixels: a height of 60 gives 20,
    // while a height of 18 would give 6 and is raised to 8.
    font.setPixelSize(std::max(8, size.height() / 3));
    p.setFont(font);
    p.setPen(QColor(20, 60, 130));
    p.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("Corvane 2"));
    return pixmap;
}

namespace {

// A blue shield on a rounded ground with a three-by-three keypad: the program keeps alarm panels.
QPixmap ApplicationPicture(int side) {
    QPixmap pixmap = Transparent({side, side});
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // All coordinates below are on a 64 x 64 grid; a side of 32 scales them by 0.5.
    p.scale(side / 64.0, side / 64.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 60, 130));
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    QPainterPath shield;
    shield.moveTo(32, 8);
    shield.lineTo(52, 15);
    shield.cubicTo(52, 36, 45, 49, 32, 57);
    shield.cubicTo(19, 49, 12, 36, 12, 15);
    shield.closeSubpath();
    p.setBrush(QColor(240, 244, 250));
    p.drawPath(shield);
    p.setBrush(QColor(200, 60, 40));
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Keys start at x = 22, 29.5 and 37 and at y = 18, 26 and 34, so the last row ends at
            // 39.5, above the bar at 43.
            p.drawRoundedRect(QRectF(22 + column * 7.5, 18 + row * 8, 5, 5.5), 1.2, 1.2);
        }
    }
    p.setBrush(QColor(20, 60, 130));
    p.drawRoundedRect(QRectF(25, 43, 14, 4), 1.5, 1.5);
    return pixmap;
}

// The sizes reported to Qt as available; pixmap() can draw others as well.
constexpr int kApplicationIconSides[] = {16, 24, 32, 48, 64, 128, 256};

// Paints the application picture at the size asked for, when it is asked for: drawing every
// size up front cost the start of the program a few milliseconds for icons nobody looked at.
class ApplicationIconEngine final : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State /*state*/) override {
        // The picture is square, so the shorter side decides: 48 x 20 gives 20. The lower bound of
        // 1 keeps an empty size from asking for a pixmap with no pixels.
        const int side = std::max(1, std::min(size.width(), size.height()));
        QPixmap picture = ApplicationPicture(side);
        // The disabled look comes from the application's style and palette, so it is skipped while
        // no application object exists.
        if (mode == QIcon::Disabled && qApp != nullptr) {
            QStyleOption option;
            option.palette = QApplication::palette();
            picture = QApplication::style()->generatedIconPixmap(QIcon::Disabled, picture, &option);
        }
        return picture;
    }

    QList<QSize> availableSizes(QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
        QList<QSize> sizes;
        for (const int side : kApplicationIconSides) {
            sizes.append(QSize(side, side));
        }
        return sizes;
    }

    QString key() const override { return QStringLiteral("corvane-application"); }
    // The engine has no fields, so a fresh one equals a copy; the caller owns it.
    QIconEngine* clone() const override { return new ApplicationIconEngine; }
};

}  // namespace

QIcon ApplicationIcon() {
    // QIcon takes ownership of the engine and deletes it.
    return QIcon(new ApplicationIconEngine);
}

QPixmap AuditLogPicture() {
    QPixmap pixmap = Transparent({64, 64});
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(80, 80, 80), 2));
    p.setBrush(QColor(250, 250, 240));
    p.drawRoundedRect(QRectF(12, 4, 40, 56), 3, 3);
    p.setPen(QPen(QColor(40, 90, 170), 3));
    for (int line = 0; line < 5; ++line) {
        const double y = 16 + line * 9;
        p.drawLine(QPointF(19, y), QPointF(45, y));
    }
    return pixmap;
}

// The order must follow GridSmallImage, because ImageAt picks by position alone.
GridSmallImageList MakeGridSmallImages() {
    return {
        QIcon(Gear()),
        QIcon(Person()),
        QIcon(SortMark(QLatin1Char('A'), QLatin1Char('Z'), true)),
        QIcon(SortMark(QLatin1Char('Z'), QLatin1Char('A'), false)),
    };
}

QIcon ImageAt(const GridSmallImageList& images, long long index) {
    // Checked before the cast, since -1 as a size_t would become a huge index.
    if (index < 0 || index >= kGridSmallImageCount) {
        return QIcon();
    }
    return images[static_cast<size_t>(index)];
}

}  // namespace corvane::windows
