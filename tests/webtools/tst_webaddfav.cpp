/*
 * Exercises the favorites import dialog, frmWebAddFav, on a temporary folder tree. init builds
 * that tree: a .url file with an address and one without at the root, a .desktop link in Links and
 * a .url file in Links/Tools. open gives the dialog lambdas that read and write m_slots, thirty
 * strings, so tests see each slot change directly. select and doubleClick drive the two lists with
 * real mouse clicks. The tests cover which slot an add fills, which slot a remove empties, folder
 * walking, the empty-folder message and following the main window.
 */
#include "platform/SystemLocations.h"
#include "support/TestSupport.h"
#include "webtools/frmWebAddFav.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using SlotTexts = QList<QString>;

class TestWebAddFav final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void addFillsEmptySlots_data();
    void addFillsEmptySlots();
    void removeEmptiesTheLowestSlot();
    void nothingSelectedChangesNothing();
    void shortcutWithoutAddressGivesError();
    void doubleClicksWalkTheFolders();
    void emptyFavoritesFolderSaysWhereItIs();
    void followsTheMainWindow();

private:
    frmWebAddFav *open(int startSlot, const QString &root = {});
    void write(const QString &relative, const QByteArray &bytes);
    static void doubleClick(QListWidget *list, const QString &text);
    static void select(QListWidget *list, const QString &text);

    std::unique_ptr<QTemporaryDir> m_root;
    SlotTexts m_slots;
    QWidget m_main;
};

void TestWebAddFav::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    // Thirty empty slots, the indices 0 to 29 that adds wrap over.
    m_slots = SlotTexts(30);
    QVERIFY(QDir(m_root->path()).mkpath(QStringLiteral("Links/Tools")));
    write(QStringLiteral("fav.url"), "[InternetShortcut]\r\nURL=http://fav.example/\r\n");
    // A shortcut with no URL key, used for the error case.
    write(QStringLiteral("broken.url"), "[InternetShortcut]\r\nIconFile=x\r\n");
    write(QStringLiteral("Links/link.desktop"),
          "[Desktop Entry]\nType=Link\nName=L\nURL=http://link.example/\n");
    write(QStringLiteral("Links/Tools/tool.url"), "[InternetShortcut]\r\nURL=http://tool/\r\n");
}

frmWebAddFav *TestWebAddFav::open(int startSlot, const QString &root)
{
    // The dialog reads and writes slots only through these lambdas, and &m_main becomes its parent
    // window.
    auto *form = new frmWebAddFav([this](int i) { return m_slots.at(i); },
                                  [this](int i, const QString &text) { m_slots[i] = text; },
                                  startSlot, &m_main, root.isEmpty() ? m_root->path() : root);
    form->show();
    return form;
}

void TestWebAddFav::write(const QString &relative, const QByteArray &bytes)
{
    QFile file(QDir(m_root->path()).filePath(relative));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void TestWebAddFav::select(QListWidget *list, const QString &text)
{
    const auto items = list->findItems(text, Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(items.first()).center());
    // Confirms the click made the item current, which add and remove act on.
    QCOMPARE(list->currentItem(), items.first());
}

void TestWebAddFav::doubleClick(QListWidget *list, const QString &text)
{
    const auto items = list->findItems(text, Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    const QPoint at = list->visualItemRect(items.first()).center();
    // The single click makes the item current before the double-click acts on it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

void TestWebAddFav::addFillsEmptySlots_data()
{
    QTest::addColumn<int>("startSlot");
    QTest::addColumn<QList<int>>("filled"); // slots holding text before
    QTest::addColumn<int>("adds");
    QTest::addColumn<QList<int>>("received"); // slots that get the address, in order

    QList<int> allButFirstThree;
    for (int i = 3; i < 30; ++i)
        allButFirstThree << i;
    QList<int> all = allButFirstThree;
    all << 0 << 1 << 2;

    // Slots 5 and 6 are held, so the first add goes to 7, and the second goes on from there to 8.
    QTest::newRow("from 5 with 5 and 6 filled") << 5 << QList<int>{5, 6} << 2 << QList<int>{7, 8};
    QTest::newRow("from an empty start slot") << 4 << QList<int>{} << 1 << QList<int>{4};
    QTest::newRow("only 0 to 2 empty, from 10") << 10 << allButFirstThree << 1 << QList<int>{0};
    // 28 is held so 29 is filled, then the search wraps past 29 to fill 0, then skips the held 1
    // and fills 2.
    QTest::newRow("wraps past slot 29") << 28 << QList<int>{28, 1} << 3 << QList<int>{29, 0, 2};
    // No slot is free, so nothing changes and the start slot stays at 7.
    QTest::newRow("all full") << 7 << all << 1 << QList<int>{};
}

void TestWebAddFav::addFillsEmptySlots()
{
    QFETCH(int, startSlot);
    QFETCH(QList<int>, filled);
    QFETCH(int, adds);
    QFETCH(QList<int>, received);

    SlotTexts expected(30);
    for (int i : filled)
        m_slots[i] = expected[i] = QStringLiteral("http://held%1/").arg(i);
    for (int i : received)
        expected[i] = QStringLiteral("http://fav.example/");

    ProgramFolderFixture program;
    std::unique_ptr<frmWebAddFav> form(open(startSlot));
    QCOMPARE(form->windowTitle(), QStringLiteral("Import Internet Explorer Favorites"));
    QVERIFY(form->Command1()->isDefault());
    select(form->File1(), QStringLiteral("fav.url"));
    for (int i = 0; i < adds; ++i)
        QTest::mouseClick(form->Command1(), Qt::LeftButton);
    QCOMPARE(m_slots, expected);
    // The start slot moves to the last slot filled, or stays put when nothing was added.
    QCOMPARE(form->startSlot(), received.isEmpty() ? startSlot : received.last());
    QVERIFY(program.log().isEmpty());
}

void TestWebAddFav::removeEmptiesTheLowestSlot()
{
    m_slots[3] = m_slots[12] = QStringLiteral("http://fav.example/");
    // Only text equal with letter case as written counts as holding the favorite.
    m_slots[4] = QStringLiteral("HTTP://FAV.EXAMPLE/"); // letter case counts
    std::unique_ptr<frmWebAddFav> form(open(20));
    select(form->File1(), QStringLiteral("fav.url"));

    // Removes from the lowest matching slot, 3, whatever the start slot; the start slot is not
    // moved.
    QTest::mouseClick(form->Command2(), Qt::LeftButton);
    QVERIFY(m_slots[3].isEmpty());
    QCOMPARE(m_slots[12], QStringLiteral("http://fav.example/"));
    QCOMPARE(m_slots[4], QStringLiteral("HTTP://FAV.EXAMPLE/"));
    QCOMPARE(form->startSlot(), 20);

    QTest::mouseClick(form->Command2(), Qt::LeftButton);
    // Once no slot matches, a remove changes nothing.
    QTest::mouseClick(form->Command2(), Qt::LeftButton); // no slot holds it any more
    QVERIFY(m_slots[12].isEmpty());
    QCOMPARE(m_slots[4], QStringLiteral("HTTP://FAV.EXAMPLE/"));
}

void TestWebAddFav::nothingSelectedChangesNothing()
{
    m_slots[2] = QStringLiteral("http://fav.example/");
    std::unique_ptr<frmWebAddFav> form(open(0));
    // The root lists only its two .url files, and nothing is selected, so both buttons must leave
    // the slots alone.
    QCOMPARE(form->File1()->count(), 2);
    QTest::mouseClick(form->Command1(), Qt::LeftButton);
    QTest::mouseClick(form->Command2(), Qt::LeftButton);
    SlotTexts expected(30);
    expected[2] = QStringLiteral("http://fav.example/");
    QCOMPARE(m_slots, expected);
}

void TestWebAddFav::shortcutWithoutAddressGivesError()
{
    std::unique_ptr<frmWebAddFav> form(open(0));
    doubleClick(form->File1(), QStringLiteral("broken.url")); // a double-click adds
    // A shortcut without an address still fills a slot, with "(Error)".
    QCOMPARE(m_slots[0], QStringLiteral("(Error)"));
    doubleClick(form->File1(), QStringLiteral("fav.url"));
    // Slot 0 is now held, so the next add goes to slot 1.
    QCOMPARE(m_slots[1], QStringLiteral("http://fav.example/"));
}

void TestWebAddFav::doubleClicksWalkTheFolders()
{
    const QString up = QStringLiteral(".. [Up One Level]");
    auto texts = [](QListWidget *list) {
        QStringList all;
        for (int i = 0; i < list->count(); ++i)
            all << list->item(i)->text();
        return all;
    };
    std::unique_ptr<frmWebAddFav> form(open(0));
    QCOMPARE(texts(form->List1()), QStringList{QStringLiteral("Links")});
    QCOMPARE(texts(form->File1()),
             (QStringList{QStringLiteral("broken.url"), QStringLiteral("fav.url")}));

    doubleClick(form->List1(), QStringLiteral("Links"));
    // Below the root, the up entry comes first, and subfolders are shown by their path from the
    // root.
    QCOMPARE(texts(form->List1()), (QStringList{up, QStringLiteral("Links/Tools")}));
    QCOMPARE(texts(form->File1()), QStringList{QStringLiteral("link.desktop")});
    doubleClick(form->File1(), QStringLiteral("link.desktop"));
    // The URL key of a .desktop link is used as its address.
    QCOMPARE(m_slots[0], QStringLiteral("http://link.example/"));

    doubleClick(form->List1(), QStringLiteral("Links/Tools"));
    QCOMPARE(texts(form->List1()), QStringList{up});
    QCOMPARE(texts(form->File1()), QStringList{QStringLiteral("tool.url")});

    doubleClick(form->List1(), up);
    doubleClick(form->List1(), up);
    // Two steps up from Links/Tools reach the root, where no up entry is listed.
    QVERIFY(form->browser().atRoot());
    QCOMPARE(texts(form->List1()), QStringList{QStringLiteral("Links")});
}

void TestWebAddFav::emptyFavoritesFolderSaysWhereItIs()
{
    // The real favorites folder under the home directory is removed, so opening on it must find it
    // missing.
    const QString root = QDir::homePath() + QStringLiteral("/.local/share/Velmora/Favorites");
    QDir(root).removeRecursively();
    std::unique_ptr<frmWebAddFav> form(open(0, SystemLocations::favoritesFolder()));
    QVERIFY(QFileInfo(root).isDir());
    QCOMPARE(form->List1()->count(), 0);
    QCOMPARE(form->File1()->count(), 0);
    QVERIFY(form->lblLocation()->text().startsWith(QStringLiteral("No favorites yet.")));
    // The message ends with the folder's full path.
    QVERIFY(form->lblLocation()->text().endsWith(root));

    std::unique_ptr<frmWebAddFav> filled(open(0));
    QCOMPARE(filled->lblLocation()->text(), QStringLiteral("Favorites folder: ") + m_root->path());
}

void TestWebAddFav::followsTheMainWindow()
{
    m_main.move(140, 90);
    m_main.show();
    std::unique_ptr<frmWebAddFav> form(open(0));
    form->move(400, 300);
    form->activateWindow();
    // The dialog moves itself onto the main window's position.
    QTRY_COMPARE_WITH_TIMEOUT(form->pos(), m_main.pos(), 10000);
    // Closing unloads the dialog.
    QPointer<frmWebAddFav> guard(form.release());
    guard->close();
    QTRY_VERIFY_WITH_TIMEOUT(guard.isNull(), 10000);
}

QTEST_MAIN(TestWebAddFav)
#include "tst_webaddfav.moc"
