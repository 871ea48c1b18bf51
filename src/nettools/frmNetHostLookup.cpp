/*
 * Lets the user type a host name or address and shows the address it resolves to. The constructor
 * builds the widgets, connects the button to Resolve_Click and the resolver's signals back to the
 * boxes, and only then fills Host from the slot text. Resolve_Click clears the old address and
 * passes Host's text to the resolver. resolved then shows the address or an error box, and signals
 * that the lookup is over.
 */
#include "nettools/frmNetHostLookup.h"

#include "app/Twips.h"
#include "diagnostics/Routine.h"
#include "webtools/CleanUrl.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

frmNetHostLookup::frmNetHostLookup(QWidget *mainWindow, const QString &dialogSlotText)
    : NetToolDialog(mainWindow, 4935, 3525),
      m_resolver(QStringLiteral("frmNetHostLookup"), QStringLiteral("Resolve_Click"),
                 Resolver::LongText::Refuse)
{
    auto *frame1 = new QGroupBox(QStringLiteral("Host Lookup"), this);
    Twips::place(frame1, 120, 60, 4695, 1215);
    auto *label1 = new QLabel(QStringLiteral("Hostname or IP Address:"), frame1);
    Twips::place(label1, 240, 300, 4215, 255);
    Host = new QLineEdit(frame1);
    Host->setObjectName(QStringLiteral("Host"));
    Host->setAlignment(Qt::AlignCenter);
    Twips::place(Host, 240, 600, 4215, 375);
    label1->setBuddy(Host);

    auto *frame2 = new QGroupBox(this);
    Twips::place(frame2, 120, 1335, 4695, 855);
    Resolve = new QPushButton(QStringLiteral("Resolve Host"), frame2);
    Resolve->setObjectName(QStringLiteral("Resolve"));
    // Default button, so pressing Enter in the dialog starts a lookup.
    Resolve->setDefault(true);
    Twips::place(Resolve, 1440, 255, 1815, 435);

    auto *frame3 = new QGroupBox(this);
    Twips::place(frame3, 120, 2250, 4695, 1155);
    auto *label2 = new QLabel(QStringLiteral("Host Address:"), frame3);
    Twips::place(label2, 240, 240, 4215, 255);
    Address = new QLineEdit(frame3);
    Address->setObjectName(QStringLiteral("Address"));
    Address->setAlignment(Qt::AlignCenter);
    // Read-only, so the only text that appears here is a lookup result.
    Address->setReadOnly(true);
    Twips::place(Address, 240, 600, 4215, 375);

    connect(Resolve, &QPushButton::clicked, this, &frmNetHostLookup::Resolve_Click);
    // Whenever the resolver reports host text, that text replaces what is in the Host box.
    connect(&m_resolver, &Resolver::hostTextChanged, Host, &QLineEdit::setText);
    connect(&m_resolver, &Resolver::finished, this, &frmNetHostLookup::resolved);

    // Runs last, once every widget exists, so Host can be filled.
    Form_Load(dialogSlotText);
}

void frmNetHostLookup::Form_Load(const QString &dialogSlotText)
{
    Routine r{u"frmNetHostLookup", u"Form_Load"};
    r(10, [&] { Host->setText(modNetAPI::clean_URL(dialogSlotText)); });
}

void frmNetHostLookup::Resolve_Click()
{
    Routine r{u"frmNetHostLookup", u"Resolve_Click"};
    r(10, [&] {
        // Cleared before the lookup starts, so a failed or refused lookup shows no stale address.
        Address->clear();
        m_resolver.start(Host->text());
    });
}

void frmNetHostLookup::resolved(const Resolver::Result &result)
{
    switch (result.outcome) {
    case Resolver::Outcome::Resolved:
        Address->setText(result.addressText);
        break;
    case Resolver::Outcome::HostNameFailed:
    case Resolver::Outcome::LookupFailed: {
        // exec blocks until the box is dismissed, so lookupFinished is emitted only after the user
        // has closed the error.
        QMessageBox box(QMessageBox::Critical, QString(), result.message, QMessageBox::Ok, this);
        box.exec();
        break;
    }
    case Resolver::Outcome::Refused: // logged by the resolver; Address stays empty
        break;
    }
    emit lookupFinished();
}
