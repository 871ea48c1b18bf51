#pragma once

#include "nettools/NetToolDialog.h"
#include "nettools/Resolver.h"

class QLineEdit;
class QPushButton;

// The DNS lookup dialog: resolves the Host box and shows the address.
class frmNetHostLookup final : public NetToolDialog
{
    Q_OBJECT

public:
    // dialogSlotText: the address in the dialog slot's URL box; Host takes its host part.
    frmNetHostLookup(QWidget *mainWindow, const QString &dialogSlotText);

signals:
    // A lookup started with "Resolve Host" is over and its result shown.
    void lookupFinished();

private:
    void Form_Load(const QString &dialogSlotText);
    void Resolve_Click();
    void resolved(const Resolver::Result &result);

    QLineEdit *Host;
    QPushButton *Resolve;
    QLineEdit *Address;
    Resolver m_resolver;
};
