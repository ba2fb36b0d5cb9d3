// The pictures of the shared windows, drawn in code so that the program carries no image files.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <array>

namespace corvane::windows {

// The product logo at `size`, on a transparent ground.
QPixmap ProductLogo(QSize size);

// The application's icon: a shield with a keypad, drawn at the size asked for when first shown.
QIcon ApplicationIcon();

// The 64 x 64 picture of the audit-log window: a list on a page.
QPixmap AuditLogPicture();

// The small 16 x 16 images of the audit-log list, by image index.
enum GridSmallImage : int {
    kImageSystemLine = 0,        // a gear
    kImageUserLine = 1,          // a person
    kImageSortedAscending = 2,   // A above Z, arrow down
    kImageSortedDescending = 3,  // Z above A, arrow up
};
inline constexpr int kGridSmallImageCount = 4;

using GridSmallImageList = std::array<QIcon, kGridSmallImageCount>;

// The four images, drawn anew; a window keeps its own list. Needs a QGuiApplication.
GridSmallImageList MakeGridSmallImages();

// The image of `index` in `images`, or an empty icon outside the list (as an index of -1 shows
// none).
QIcon ImageAt(const GridSmallImageList& images, long long index);

}  // namespace corvane::windows
