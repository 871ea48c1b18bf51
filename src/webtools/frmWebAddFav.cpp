/*
 * Lets the user walk the favorites folder and move a shortcut's address into or out of the main
 * window's URL slots. Dir1_Change fills List1 with the current folder's entries and File1 with its
 * shortcut files, both read from m_browser. Double-clicking a folder entry opens it through
 * m_browser and refills the lists only when the folder really changed. Add and Remove take the
 * selected file's address from m_browser and pass it to m_slots, which reaches the URL boxes
 * through the reader and writer given to the constructor.
 */
#include "webtools/frmWebAddFav.h"

#include "app/Twips.h"
#include "diagnostics/Routine.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <utility>

frmWebAddFav::frmWebAddFav(FavoriteSlots::Reader text, FavoriteSlots::Writer setText, int startSlot,
                           QWidget *mainWindow, const QString &favoritesRoot)
    : QWidget(mainWindow, Qt::Window), m_browser(favoritesRoot),
      m_slots(std::move(text), std::move(setText), startSlot), m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("frmWebAddFav"));
    // Deletes itself on close, which is why WebTools holds it only through a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Import Internet Explorer Favorites"));
    setFixedSize(Twips::size(6600, 5520));

    m_list1 = new QListWidget(this);
    m_list1->setObjectName(QStringLiteral("List1"));
    Twips::place(m_list1, 120, 120, 6360, 2055);
    m_file1 = new QListWidget(this);
    m_file1->setObjectName(QStringLiteral("File1"));
    Twips::place(m_file1, 120, 2280, 6360, 2055);
    m_command1 = new QPushButton(QStringLiteral("Add this URL to your list"), this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    // As the default button, Enter adds the selected shortcut.
    m_command1->setDefault(true);
    Twips::place(m_command1, 120, 4440, 3135, 435);
    m_command2 = new QPushButton(QStringLiteral("Remove this URL from your list"), this);
    m_command2->setObjectName(QStringLiteral("Command2"));
    Twips::place(m_command2, 3345, 4440, 3135, 435);
    m_lblLocation = new QLabel(this);
    m_lblLocation->setObjectName(QStringLiteral("lblLocation"));
    m_lblLocation->setWordWrap(true);
    m_lblLocation->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Twips::place(m_lblLocation, 120, 4950, 6360, 495);

    connect(m_list1, &QListWidget::itemDoubleClicked, this, &frmWebAddFav::List1_DblClick);
    // Double-clicking a shortcut does the same as Add.
    connect(m_file1, &QListWidget::itemDoubleClicked, this, &frmWebAddFav::Command1_Click);
    connect(m_command1, &QPushButton::clicked, this, &frmWebAddFav::Command1_Click);
    connect(m_command2, &QPushButton::clicked, this, &frmWebAddFav::Command2_Click);

    Form_Load();
}

bool frmWebAddFav::event(QEvent *event)
{
    // Runs on every activation, not only the first showing, so returning to the dialog puts it
    // back on the main window's top-left corner. A main window already gone leaves it where it is.
    if (event->type() == QEvent::WindowActivate && m_mainWindow)
        move(m_mainWindow->pos());
    return QWidget::event(event);
}

void frmWebAddFav::Form_Load()
{
    Routine r{u"frmWebAddFav", u"Form_Load"};
    // The lists are filled before the label, whose wording depends on whether the folder has any
    // entries.
    r(100, [&] { Dir1_Change(); });
    r(110, [&] { showLocation(); });
}

void frmWebAddFav::showLocation()
{
    const bool empty = m_browser.folderEntries().isEmpty() && m_browser.fileEntries().isEmpty();
    m_lblLocation->setText(
        empty ? QStringLiteral("No favorites yet. Internet shortcuts (.url) are read from ") +
                    m_browser.root()
              : QStringLiteral("Favorites folder: ") + m_browser.root());
}

void frmWebAddFav::Dir1_Change()
{
    Routine r{u"frmWebAddFav", u"Dir1_Change"};
    QStringList folders;
    // List1 is emptied before its entries are read, while File1 is cleared and refilled in a
    // single step once its entries are in hand.
    r(100, [&] { m_list1->clear(); });
    r(110, [&] { folders = m_browser.folderEntries(); });
    r(120, [&] { m_list1->addItems(folders); });
    QStringList files;
    r(130, [&] { files = m_browser.fileEntries(); });
    r(140, [&] {
        m_file1->clear();
        m_file1->addItems(files);
    });
}

void frmWebAddFav::List1_DblClick()
{
    Routine r{u"frmWebAddFav", u"List1_DblClick"};
    QString entry;
    r(100, [&] {
        if (const QListWidgetItem *item = m_list1->currentItem())
            entry = item->text();
    });
    // With no current item, or an item with empty text, the double-click ends without touching the
    // browser.
    if (entry.isEmpty())
        return;
    const QString before = m_browser.currentFolder();
    // For the up-one-level entry, List1 is emptied before the browser moves to the parent.
    if (entry == FavoritesBrowser::upOneLevel())
        r(110, [&] { m_list1->clear(); });
    r(120, [&] { m_browser.open(entry); });
    // The lists are rebuilt only when opening actually changed the folder; an entry that leads
    // nowhere leaves them as they are.
    if (m_browser.currentFolder() != before)
        r(130, [&] { Dir1_Change(); });
}

void frmWebAddFav::Command1_Click()
{
    Routine r{u"frmWebAddFav", u"Command1_Click"};
    const QListWidgetItem *item = m_file1->currentItem();
    // A current item can exist without being selected, so both are required.
    if (!item || !item->isSelected())
        return;
    const QString fileName = item->text();
    // add receives a function that reads the address, not the address itself, so the shortcut is
    // read only when add calls it.
    r(100, [&] { m_slots.add([&] { return m_browser.addressOf(fileName); }); });
}

void frmWebAddFav::Command2_Click()
{
    Routine r{u"frmWebAddFav", u"Command2_Click"};
    const QListWidgetItem *item = m_file1->currentItem();
    if (!item || !item->isSelected())
        return;
    const QString fileName = item->text();
    QString address;
    r(100, [&] { address = m_browser.addressOf(fileName); });
    // The slot is looked up by the address read in the step before.
    r(110, [&] { m_slots.remove(address); });
}
