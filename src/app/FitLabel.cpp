/*
 * The label draws its text itself, shrinking the font in 0.25-point steps until the text fits the
 * contents width. It stops at 6 points even if the text is still too wide.
 */
#include "app/FitLabel.h"

#include <QPainter>

QFont FitLabel::fittedFont() const
{
    QFont f = font();
    const int room = contentsRect().width();
    while (f.pointSizeF() > 6 && QFontMetrics(f).horizontalAdvance(text()) > room)
        f.setPointSizeF(f.pointSizeF() - 0.25);
    return f;
}

void FitLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(fittedFont());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(contentsRect(), int(alignment()), text());
}
