/*
 * Runs WHOIS lookups from a dialog with an editable server list. Form_Load takes the domain from
 * the slot text, loads the stored servers into both m_servers and the combo box, and picks the
 * starting selection. From then on the two lists are kept in step, so a combo index is also a
 * WhoisServerList position. cmdWhois_Click sends the query built by WhoisRules through m_client,
 * and its answer pieces and failures are appended to txtWhois. ADD and DEL change both lists;
 * unloading stores the selection and closes any open connection.
 */
#include "nettools/frmNetWhoIS.h"

#include "app/Twips.h"
#include "diagnostics/Routine.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

frmNetWhoIS::frmNetWhoIS(QWidget *mainWindow, const QString &dialogSlotText, quint16 port)
    : NetToolDialog(mainWindow, 7200, 6300), m_port(port)
{
    auto *frame1 = new QGroupBox(QStringLiteral("WhoIS Lookup"), this);
    Twips::place(frame1, 120, 60, 6960, 1470);
    auto *label1 = new QLabel(QStringLiteral("Server:"), frame1);
    Twips::place(label1, 240, 375, 780, 255);
    ServerTxt = new QComboBox(frame1);
    ServerTxt->setObjectName(QStringLiteral("ServerTxt"));
    ServerTxt->setEditable(true);
    // Editable without insertion: typed text is not added to the list on Enter. Only ADD adds it,
    // which keeps the combo and m_servers in step.
    ServerTxt->setInsertPolicy(QComboBox::NoInsert);
    Twips::place(ServerTxt, 1080, 300, 3420, 405);
    const char16_t *captions[] = {u"ADD", u"DEL"};
    for (int i = 0; i < 2; ++i) {
        Command1[i] = new QPushButton(QString::fromUtf16(captions[i]), frame1);
        Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        // Neither button is auto-default, so Enter goes to cmdWhois.
        Command1[i]->setAutoDefault(false);
        Twips::place(Command1[i], 4620 + i * 1020, 300, 960, 405);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    auto *label2 = new QLabel(QStringLiteral("Domain:"), frame1);
    Twips::place(label2, 240, 915, 780, 255);
    Host = new QLineEdit(frame1);
    Host->setObjectName(QStringLiteral("Host"));
    Host->setAlignment(Qt::AlignCenter);
    Twips::place(Host, 1080, 840, 3420, 405);
    cmdWhois = new QPushButton(QStringLiteral("Whois"), frame1);
    cmdWhois->setObjectName(QStringLiteral("cmdWhois"));
    cmdWhois->setDefault(true);
    Twips::place(cmdWhois, 4620, 840, 1980, 405);

    auto *frame2 = new QGroupBox(this);
    Twips::place(frame2, 120, 1590, 6960, 4590);
    txtWhois = new QPlainTextEdit(frame2);
    txtWhois->setObjectName(QStringLiteral("txtWhois"));
    txtWhois->setReadOnly(true);
    txtWhois->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Twips::place(txtWhois, 120, 240, 6720, 4230);

    connect(cmdWhois, &QPushButton::clicked, this, &frmNetWhoIS::cmdWhois_Click);
    connect(&m_client, &WhoisClient::answerAppended, this,
            [this](const QString &text) { appendText(txtWhois, text); });
    connect(&m_client, &WhoisClient::failed, this, [this](const QString &reason) {
        // Names the server from the combo box's current text, trimmed, followed by the socket's
        // reason.
        appendText(txtWhois, QStringLiteral("No answer from %1: %2\r\n")
                                 .arg(ServerTxt->currentText().trimmed(), reason));
    });
    connect(&m_client, &WhoisClient::finished, this, &frmNetWhoIS::answerFinished);

    Form_Load(dialogSlotText);
}

void frmNetWhoIS::Form_Load(const QString &dialogSlotText)
{
    // Failures while loading are ignored.
    WhoisRules::Domain domain;
    // Each step runs in its own quietly call, so a failure in one does not stop the next. domain
    // is declared outside so the third step can read it; if the first step fails, it stays at its
    // default, not a dotted address.
    Routine::quietly([&] {
        domain = WhoisRules::domainForSlot(dialogSlotText);
        Host->setText(domain.text);
    });
    Routine::quietly([&] {
        m_servers.load();
        ServerTxt->addItems(m_servers.servers());
    });
    Routine::quietly([&] {
        // A dotted address starts on the first server; otherwise the stored selection is used,
        // which load has already checked against the list.
        ServerTxt->setCurrentIndex(domain.dottedAddress ? 0 : m_servers.storedSelection());
    });
}

void frmNetWhoIS::cmdWhois_Click()
{
    Routine::quietly([&] {
        // The previous connection is closed and the text cleared first, so pieces of an earlier
        // answer do not mix into the new one.
        m_client.close();
        txtWhois->clear();
        const QString server = ServerTxt->currentText();
        // query trims the server name itself when it chooses the form of the line.
        m_client.lookup(server, m_port, WhoisRules::query(server, Host->text()));
    });
}

void frmNetWhoIS::Command1_Click(int index)
{
    Routine::quietly([&] {
        if (index == 0) {
            const QString server = ServerTxt->currentText();
            // Stores whatever the box holds, including an empty or repeated name.
            m_servers.add(server);
            ServerTxt->addItem(server);
            return;
        }
        // Only a selected entry (its text not edited since) of an added server is deleted.
        const int selected = ServerTxt->currentIndex();
        // If the user has typed over the selected entry, currentText differs from the item text
        // and nothing is deleted.
        if (selected < 0 || ServerTxt->currentText() != ServerTxt->itemText(selected))
            return;
        // remove refuses positions 0 to 2, so the fixed servers also stay in the combo.
        if (m_servers.remove(selected)) {
            ServerTxt->removeItem(selected);
            ServerTxt->setCurrentIndex(0);
        }
    });
}

void frmNetWhoIS::unloading()
{
    // currentIndex is -1 when nothing is selected; store then writes 0.
    Routine::quietly([&] { m_servers.store(ServerTxt->currentIndex()); });
    m_client.close();
}
