#pragma once

#include <QFont>
#include <QString>

// The forms' classic sans-serif face at a point size; the desktop's sans-serif stands in
// where that face is missing.
inline QFont formFont(qreal points, bool bold)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}
