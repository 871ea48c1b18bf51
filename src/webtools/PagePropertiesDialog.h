#pragma once

#include "webtools/PageProperties.h"

#include <QDialog>

class QLabel;

// "Properties": title, address, protocol, type, size and modification date of a page.
class PagePropertiesDialog final : public QDialog
{
    Q_OBJECT

public:
    explicit PagePropertiesDialog(const PageProperties &page, QWidget *parent = nullptr);

    // The value shown for a row: "title", "address", "protocol", "type", "size", "modified".
    QString value(const QString &row) const;
};
