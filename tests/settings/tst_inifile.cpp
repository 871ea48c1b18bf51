#include "settings/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// INI text as the classic profile functions read and write it.
class TestIniFile final : public QObject
{
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void write_data();
    void write();
    void absentFileReadsDefaultAndWriteCreatesIt();
    void windows1252BytesAreRead();
};

void TestIniFile::read_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    const QString absent = QStringLiteral("<absent>");
    QTest::newRow("plain") << QByteArray("[Settings]\r\nGi=2\r\n") << "Gi"
                           << "2";
    QTest::newRow("absent key") << QByteArray("[Settings]\r\nGi=2\r\n") << "D" << absent;
    QTest::newRow("missing section") << QByteArray("Gi=2\r\n[Other]\r\nGi=3\r\n") << "Gi" << absent;
    QTest::newRow("blanks around") << QByteArray("[Settings]\r\n  U01  =   a b  \r\n") << "U01"
                                   << "a b";
    QTest::newRow("only blanks") << QByteArray("[Settings]\r\nU01=    \r\n") << "U01"
                                 << "";
    QTest::newRow("key without case") << QByteArray("[settings]\r\ngi=4\r\n") << "Gi"
                                      << "4";
    QTest::newRow("first duplicate wins") << QByteArray("[Settings]\r\nGi=1\r\nGi=2\r\n") << "Gi"
                                          << "1";
    QTest::newRow("LF only") << QByteArray("[Settings]\nGi=1\nD=45\n") << "D"
                             << "45";
    QTest::newRow("no final line end") << QByteArray("[Settings]\r\nD=45") << "D"
                                       << "45";
    QTest::newRow("stray text skipped")
        << QByteArray("[Settings]\r\nthis is no entry\r\n; D=1\r\nD=7\r\n") << "D"
        << "7";
    QTest::newRow("quotes removed") << QByteArray("[Settings]\r\nGn0=\"Work\"\r\n") << "Gn0"
                                    << "Work";
    QTest::newRow("equals in value")
        << QByteArray("[Settings]\r\nU01=http://a/?x=1&y=2\r\n") << "U01"
        << "http://a/?x=1&y=2";
    QTest::newRow("second section ends first")
        << QByteArray("[Settings]\r\nGi=1\r\n[Other]\r\nD=9\r\n") << "D" << absent;
    QTest::newRow("utf8") << QByteArray("[Settings]\r\nGn0=Gr\xc3\xbc\xc3\x9f\x65\r\n") << "Gn0"
                          << QString::fromUtf8("Grüße");
}

void TestIniFile::read()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("VMRA.ini"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();
    QCOMPARE(Profile::readString(path, u"Settings", key, QStringLiteral("<absent>")), expected);
}

void TestIniFile::write_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("replace keeps other lines")
        << QByteArray("; note\r\n[Settings]\r\nA=1\r\nGi=2\r\nstray\r\nZ=3\r\n") << "Gi"
        << "4" << QByteArray("; note\r\n[Settings]\r\nA=1\r\nGi=4\r\nstray\r\nZ=3\r\n");
    QTest::newRow("replace only the first duplicate")
        << QByteArray("[Settings]\r\nGi=1\r\nGi=2\r\n") << "gi"
        << "3" << QByteArray("[Settings]\r\ngi=3\r\nGi=2\r\n");
    QTest::newRow("add after the section's last entry")
        << QByteArray("[Settings]\r\nA=1\r\n\r\n[Other]\r\nB=2\r\n") << "C"
        << "5" << QByteArray("[Settings]\r\nA=1\r\nC=5\r\n\r\n[Other]\r\nB=2\r\n");
    QTest::newRow("section created")
        << QByteArray("[Other]\r\nB=2\r\n") << "C"
        << "5" << QByteArray("[Other]\r\nB=2\r\n[Settings]\r\nC=5\r\n");
    QTest::newRow("LF file comes back with CR LF")
        << QByteArray("[Settings]\nA=1\nB=2\n") << "B"
        << "3" << QByteArray("[Settings]\r\nA=1\r\nB=3\r\n");
    QTest::newRow("line breaks cannot make keys")
        << QByteArray("[Settings]\r\nU05=a\r\n") << "U05"
        << "http://a/\nE05=False\r\nx\ry"
        << QByteArray("[Settings]\r\nU05=http://a/ E05=False x y\r\n");
    QTest::newRow("long value stored whole")
        << QByteArray("[Settings]\r\n") << "U01" << QString(300, QLatin1Char('x'))
        << QByteArray("[Settings]\r\nU01=") + QByteArray(300, 'x') + "\r\n";
}

void TestIniFile::write()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("VMRA.ini"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(before);
    f.close();

    Profile::writeString(path, u"Settings", key, value);

    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), after);
    // What was written reads back on its one line, cut to 254 characters like the classic call.
    QString oneLine = value;
    oneLine.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    oneLine.replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
    QCOMPARE(Profile::readString(path, u"Settings", key, QString()), oneLine.left(254));
    QCOMPARE(Profile::readString(path, u"Settings", u"E05", QStringLiteral("absent")),
             QStringLiteral("absent"));
}

void TestIniFile::absentFileReadsDefaultAndWriteCreatesIt()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("new.ini"));
    QCOMPARE(Profile::readString(path, u"Settings", u"Gi", QStringLiteral("0")),
             QStringLiteral("0"));
    Profile::writeString(path, u"Settings", u"Gi", QStringLiteral("3"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("[Settings]\r\nGi=3\r\n"));
}

void TestIniFile::windows1252BytesAreRead()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.ini"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[Settings]\r\nGn0=Caf\xe9 \x80\r\nD=5\r\n");
    f.close();
    QCOMPARE(Profile::readString(path, u"Settings", u"Gn0", QString()),
             QString::fromUtf8("Café €"));
    // A write keeps the text of the other lines (stored as UTF-8 from then on).
    Profile::writeString(path, u"Settings", u"D", QStringLiteral("6"));
    QCOMPARE(Profile::readString(path, u"Settings", u"Gn0", QString()),
             QString::fromUtf8("Café €"));
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
