#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <cmath>

// Forms are laid out in twips, 15 to a pixel.
namespace Twips {

inline constexpr int PerPixel = 15;

// Twips to pixels, to the nearest pixel.
constexpr int toPixels(long twips)
{
    const long half = PerPixel / 2;
    return int(twips >= 0 ? (twips + half) / PerPixel : -((-twips + half) / PerPixel));
}

constexpr long fromPixels(int pixels)
{
    return long(pixels) * PerPixel;
}

inline QRect rect(long left, long top, long width, long height)
{
    return {toPixels(left), toPixels(top), toPixels(width), toPixels(height)};
}

// Places a control at twips coordinates within its parent.
inline void place(QWidget *widget, long left, long top, long width, long height)
{
    widget->setGeometry(rect(left, top, width, height));
}

// Places a control at twips coordinates and keeps its own height.
inline void placeAt(QWidget *widget, long left, long top, long width)
{
    widget->setGeometry(toPixels(left), toPixels(top), toPixels(width),
                        widget->sizeHint().height());
}

inline QSize size(long width, long height)
{
    return {toPixels(width), toPixels(height)};
}

} // namespace Twips
