/*
 * Feeds each saved input in the corpus folder to checkCodecProperties and fails with its message
 * whenever that returns a non-empty string; each file becomes one data row named after it.
 */
#include "archive/CodecProperties.h"

#include <QDir>
#include <QFile>
#include <QTest>

// Replays the inputs that fuzzing found interesting (tests/archive/corpus, grown by
// scripts/fuzz) through the same checks the fuzzer makes.
class TestFuzzCorpus final : public QObject
{
    Q_OBJECT

private slots:
    void replay_data();
    void replay();
};

void TestFuzzCorpus::replay_data()
{
    QTest::addColumn<QString>("path");
    const QString folder = QFINDTESTDATA("corpus");
    QVERIFY(!folder.isEmpty());
    const QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
    // At least ten files must be found, so a missing or emptied corpus fails instead of passing
    // with no rows.
    QVERIFY(names.size() >= 10);
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << QDir(folder).filePath(name);
}

void TestFuzzCorpus::replay()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString broken = checkCodecProperties(file.readAll());
    QVERIFY2(broken.isEmpty(), qPrintable(broken));
}

QTEST_GUILESS_MAIN(TestFuzzCorpus)
#include "tst_fuzzcorpus.moc"
