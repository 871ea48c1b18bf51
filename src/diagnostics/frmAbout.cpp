/*
 * Builds the About dialog in code and ties it to the main window. Each widget is created as a
 * child of the dialog and placed in twips, and Form_Load fills the icon, title, version and
 * free-use note. The static entry hides the main window and shows the box non-modally. Each show
 * or activation moves the box to the main window's position, and done shows the main window again
 * and schedules the box's deletion. The System Info button starts the desktop tool, or shows a
 * message when it cannot.
 */
#include "diagnostics/frmAbout.h"

#include "app/AppIcon.h"
#include "app/Twips.h"
#include "diagnostics/Version.h"
#include "platform/SystemInfoTool.h"
#include "settings/MakerSite.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Pieces of the note are joined with no separator, so this blank padding is what keeps them apart
// in the word-wrapped label.
constexpr int kNoteLineLength = 83;
const QString kMakerMail = QStringLiteral("author@velmora.example");

// The widget gets the dialog as its Qt parent, which deletes it with the dialog.
template <class W>
W *place(QWidget *parent, const char *name, long left, long top, long width, long height)
{
    auto *w = new W(parent);
    w->setObjectName(QLatin1String(name));
    Twips::place(w, left, top, width, height);
    return w;
}

} // namespace

// mainWindow may be null; the box then has no parent and nothing is hidden or shown again.
frmAbout *frmAbout::mnuHelpAbout_Click(QWidget *mainWindow)
{
    if (mainWindow)
        mainWindow->hide();
    auto *box = new frmAbout(mainWindow);
    box->show();
    return box;
}

frmAbout::frmAbout(QWidget *mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Velmora"));
    // Fixed size: 5940 by 3090 twips, converted by Twips::size; every widget below is placed in
    // the same unit.
    setFixedSize(Twips::size(5940, 3090));
    setModal(false);

    picIcon = place<QLabel>(this, "picIcon", 240, 120, 480, 480);
    lblTitle = place<QLabel>(this, "lblTitle", 1035, 120, 1965, 240);
    lblTitle->setAlignment(Qt::AlignCenter);
    lblVersion = place<QLabel>(this, "lblVersion", 3120, 120, 1965, 225);
    lblVersion->setAlignment(Qt::AlignCenter);
    lblDescription = place<QLabel>(this, "lblDescription", 240, 840, 5445, 1410);
    lblDescription->setWordWrap(true);
    // Seven lines of note fill the label at the dialog's classic 8-point size.
    QFont small = lblDescription->font();
    small.setPointSize(8);
    lblDescription->setFont(small);
    lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    cmdOK = place<QPushButton>(this, "cmdOK", 4560, 2280, 1260, 345);
    cmdOK->setText(QStringLiteral("OK"));
    QFont bold = cmdOK->font();
    bold.setBold(true);
    cmdOK->setFont(bold);
    cmdOK->setDefault(true);
    cmdSysInfo = place<QPushButton>(this, "cmdSysInfo", 4560, 2640, 1245, 345);
    cmdSysInfo->setText(QStringLiteral("&System Info..."));
    cmdSysInfo->setAutoDefault(false);

    // OK is the cancel button too: Escape and the close button end in reject(), OK in
    // accept(); both reach done().
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);

    Form_Load();
}

QStringList frmAbout::freeUseNotePieces()
{
    const QString site = MakerSite::authority();
    QStringList pieces = {
        QStringLiteral("Velmora is free for everyone to use."),
        QStringLiteral("Please write to ") + kMakerMail + QStringLiteral(" before you"),
        QStringLiteral("pass it on, and link to ") + site + QStringLiteral(" from"),
        QStringLiteral("any page that offers it, so people get the newest version."),
        QStringLiteral("From the author: I hope it saves you time every day."),
        QStringLiteral("If it does, a short thank-you note is all I ask."),
        QStringLiteral("Thanks!"),
    };
    // Only the first six pieces are padded, so the note ends with "Thanks!" and no trailing
    // blanks.
    for (int i = 0; i < 6; ++i)
        pieces[i] = pieces[i].leftJustified(kNoteLineLength, QLatin1Char(' '));
    return pieces;
}

QString frmAbout::freeUseNote()
{
    return freeUseNotePieces().join(QString());
}

QString frmAbout::unavailableText()
{
    return QStringLiteral("System Information Is Unavailable At This Time");
}

void frmAbout::Form_Load()
{
    // The icon is rendered at the label's own size (480 by 480 twips).
    picIcon->setPixmap(appIcon().pixmap(picIcon->size()));
    lblTitle->setText(QStringLiteral("Velmora"));
    lblVersion->setText(QStringLiteral("Version ") + Version::text());
    lblDescription->setText(freeUseNote());
}

bool frmAbout::event(QEvent *e)
{
    // Activation runs Form_Activate each time the box gains focus, in addition to the call at
    // showing.
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    return QDialog::event(e);
}

void frmAbout::showEvent(QShowEvent *e)
{
    Form_Activate();
    QDialog::showEvent(e);
}

void frmAbout::Form_Activate()
{
    // m_mainWindow is a QPointer and turns null once the main window is destroyed; the box then
    // stays where it is.
    if (m_mainWindow)
        move(m_mainWindow->pos());
}

void frmAbout::done(int result)
{
    // The main window returns before the dialog finishes closing.
    if (m_mainWindow)
        m_mainWindow->show();
    QDialog::done(result);
    // deleteLater frees the box once control is back in the event loop, not inside its own done.
    deleteLater();
}

void frmAbout::cmdSysInfo_Click()
{
    // When the tool starts there is nothing more to show.
    if (SystemInfoTool::start())
        return;
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), unavailableText(),
                    QMessageBox::Ok, this);
    box.exec();
}
