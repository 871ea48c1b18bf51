#pragma once

#include <QLabel>

// A one-line label that keeps its font unless the caption would not fit its width; then
// the caption is drawn in the largest smaller size that fits. Fonts differ from desktop to
// desktop, and the bar's captions must stay readable in their fixed places.
class FitLabel final : public QLabel
{
    Q_OBJECT

public:
    explicit FitLabel(QWidget *parent = nullptr) : QLabel(parent) {}

    // The font the caption is drawn in.
    QFont fittedFont() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
