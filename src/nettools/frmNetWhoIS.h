#pragma once

#include "nettools/NetToolDialog.h"
#include "nettools/WhoisClient.h"
#include "nettools/WhoisRules.h"
#include "nettools/WhoisServerList.h"

#include <array>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The WHOIS dialog: asks the server chosen in ServerTxt about the domain in Host and shows
// the answer as it arrives. Added servers and the selection are kept in the settings file.
class frmNetWhoIS final : public NetToolDialog
{
    Q_OBJECT

public:
    // port: the WHOIS port the servers are asked on.
    frmNetWhoIS(QWidget *mainWindow, const QString &dialogSlotText,
                quint16 port = WhoisRules::Port);

signals:
    // The server has closed the connection of the last query (or it failed).
    void answerFinished();

private:
    void Form_Load(const QString &dialogSlotText);
    void cmdWhois_Click();
    void Command1_Click(int index);
    void unloading() override;

    QComboBox *ServerTxt;
    std::array<QPushButton *, 2> Command1;
    QLineEdit *Host;
    QPushButton *cmdWhois;
    QPlainTextEdit *txtWhois;
    WhoisServerList m_servers;
    WhoisClient m_client;
    quint16 m_port;
};
