/*
 * Reads a stored popup specification into the dialog's per-control values and joins the dialog's
 * values back into one string. load counts fields from both ends: check items from the front and
 * number boxes from the back.
 */
#include "mainwindow/CustomPopupFields.h"

#include "settings/Conversions.h"

#include <QStringList>

namespace CustomPopupFields {

Loaded load(const QString &specification)
{
    Loaded loaded;
    const QStringList fields = specification.split(QLatin1Char(':'));
    const qsizetype k = fields.size();

    // A specification of more than ten fields names items beyond the sixth; there are none.
    for (qsizetype i = 0; i <= k - 5 && i < ItemCount; ++i) {
        const QString &field = fields[i];
        if (!field.isEmpty())
            loaded.items[std::size_t(i)] = field == QLatin1String("1");
    }
    for (qsizetype box = 0; box < NumberCount; ++box) {
        // With the three fields a:b:c, boxes 1..3 take a, b and c, and box 0 is left alone. An
        // empty specification splits into one empty field, which empties only the left box.
        const qsizetype field = k - NumberCount + box; // 0-based: k-4 .. k-1
        if (field >= 0)
            loaded.numbers[std::size_t(box)] = fields[field];
    }
    return loaded;
}

QString join(const std::array<bool, ItemCount> &items,
             const std::array<QString, NumberCount> &numbers)
{
    QStringList fields;
    for (bool checked : items)
        fields.append(checked ? QStringLiteral("1") : QStringLiteral("0"));
    for (const QString &text : numbers) {
        fields.append(QString::number(Conversions::tryInt16(text).value_or(0)));
    }
    return fields.join(QLatin1Char(':'));
}

} // namespace CustomPopupFields
