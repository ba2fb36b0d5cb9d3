// The switch area at the end of the image, which the outputs page of the builds with switch
// mapping reads and writes at fixed addresses, not by location: a byte and a name per switch,
// from the rows of the mapping, function and name groups. A switch whose bytes lie past the image
// is neither read nor written. GUI thread only.
#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>

namespace corvane::plugin::pages::outputs {

class SwitchArea {
public:
    // `page` holds the switch groups; nothing is owned.
    SwitchArea(QWidget* page, uint8_t* image, uint32_t imageLength)
        : page_(page), image_(image), imageLength_(imageLength) {}

    // Whether the image reaches the first switch byte.
    bool InImage() const;
    void Store() const;
    void Load() const;

private:
    bool Holds(int32_t address, int32_t length) const;
    QWidget* Group(const char* name) const;

    QPointer<QWidget> page_;
    uint8_t* image_;
    uint32_t imageLength_;
};

}  // namespace corvane::plugin::pages::outputs
