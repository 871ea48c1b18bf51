#pragma once

#include <QDialog>
#include <QPointer>

class QPlainTextEdit;

// What the four network dialogs share: caption, fixed border, controls placed in twips
// (15 twips = 1 pixel), the top-left corner moved to the main window's at every
// activation, and the main window shown again when the dialog closes. The dialogs are
// deleted when closed. The caller hides the main window before showing a dialog.
class NetToolDialog : public QDialog
{
    Q_OBJECT

public:
    QWidget *mainWindow() const { return m_mainWindow; }
    void done(int result) override;

protected:
    NetToolDialog(QWidget *mainWindow, int widthTwips, int heightTwips);

    // Appends text at the end of box and leaves the caret there.
    static void appendText(QPlainTextEdit *box, const QString &text);

    bool event(QEvent *event) override;
    // The dialog's own closing work (the Unload event), before the main window returns.
    virtual void unloading() {}

private:
    void moveToMainWindow();

    QPointer<QWidget> m_mainWindow;
    bool m_unloaded = false;
};
