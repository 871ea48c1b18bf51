#pragma once

#include <QDialog>
#include <QPointer>
#include <QStringList>

class QLabel;
class QPushButton;

// The About box: the program's title, version and free-use note, and a button that starts
// the desktop's system-information tool. It stands in for the main window while it is
// open: the main window is hidden, and shown again when the box closes.
class frmAbout final : public QDialog
{
    Q_OBJECT
public:
    // The Help menu's "About" command: hides mainWindow and shows the box (not modal).
    // The box deletes itself when closed.
    static frmAbout *mnuHelpAbout_Click(QWidget *mainWindow);

    explicit frmAbout(QWidget *mainWindow);

    // The seven pieces of the free-use note; the first six padded to 83 characters.
    static QStringList freeUseNotePieces();
    static QString freeUseNote();

    // The message shown when no system-information tool can be started.
    static QString unavailableText();

    // OK, Escape and the close button all end here: the main window comes back.
    void done(int result) override;

protected:
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void Form_Load();
    void Form_Activate();
    void cmdSysInfo_Click();

    QPointer<QWidget> m_mainWindow;
    QLabel *picIcon = nullptr;
    QLabel *lblTitle = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblDescription = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdSysInfo = nullptr;
};
