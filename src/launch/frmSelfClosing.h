#pragma once

#include <QWidget>

#include <array>

class frmMain;
class QPushButton;
class QTimer;

// The close-after-batch countdown: a small window on top of all others that counts fifteen
// seconds in its caption and then shuts the program down through the main window. "YES -
// Close" closes at the next tick; "NO - Go Back" and the close box stop the countdown and
// bring the main window back. The window deletes itself when closed.
class frmSelfClosing final : public QWidget
{
    Q_OBJECT
public:
    explicit frmSelfClosing(frmMain &main);

    QTimer *AutoClose() const { return m_autoClose; }
    QPushButton *Command1(int index) const { return m_command1.at(std::size_t(index)); }
    int counter() const { return m_counter; }

    // One step of the countdown.
    void AutoClose_Timer();
    // 0: "YES - Close", 1: "NO - Go Back".
    void Command1_Click(int index);

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    frmMain &m_main;
    QTimer *m_autoClose;
    std::array<QPushButton *, 2> m_command1{};
    int m_counter = 0;
};
