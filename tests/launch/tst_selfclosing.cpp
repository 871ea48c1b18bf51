#include "launch/frmSelfClosing.h"
#include "launch/LaunchFixture.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

class TestSelfClosing final : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void layout();
    void countsDownAndShutsDownAtTheFifteenthTick();
    void yesClosesAtTheNextTick();
    void noGoesBack();
    void closeBoxGoesBack();

private:
    std::unique_ptr<LaunchFixture> m_env;
    QPointer<frmSelfClosing> m_window;
};

void TestSelfClosing::init()
{
    m_env = std::make_unique<LaunchFixture>();
    // As the batch launch leaves things: main window hidden, countdown shown and counting.
    m_env->form.hide();
    m_window = new frmSelfClosing(m_env->form);
    m_window->AutoClose()->start();
    m_window->show();
}

void TestSelfClosing::cleanup()
{
    delete m_window.data();
    m_env.reset();
}

void TestSelfClosing::layout()
{
    QCOMPARE(m_window->windowTitle(), u"Velmora"_s);
    QCOMPARE(m_window->Command1(0)->text(), u"YES - Close"_s);
    QCOMPARE(m_window->Command1(1)->text(), u"NO - Go Back"_s);
    QVERIFY(m_window->Command1(0)->isDefault());
    QVERIFY(m_window->Command1(0)->font().bold());
    QVERIFY(m_window->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!(m_window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(m_window->AutoClose()->interval(), 1000);
}

void TestSelfClosing::countsDownAndShutsDownAtTheFifteenthTick()
{
    m_window->AutoClose()->stop(); // the ticks are driven here
    for (int tick = 1; tick <= 14; ++tick) {
        m_window->AutoClose_Timer();
        QCOMPARE(m_window->windowTitle(),
                 u"Velmora Closing in %1 seconds."_s.arg(15 - tick) + QString(tick, u'.'));
        QCOMPARE(m_env->shutDowns, 0);
    }
    m_window->AutoClose_Timer();
    QCOMPARE(m_env->shutDowns, 1);
    QVERIFY(m_env->form.hasUnloaded());
    QTRY_VERIFY(m_window.isNull());
}

void TestSelfClosing::yesClosesAtTheNextTick()
{
    QTest::mouseClick(m_window->Command1(0), Qt::LeftButton);
    QCOMPARE(m_window->counter(), 15);
    QString lastTitle;
    connect(m_window, &QWidget::windowTitleChanged, this,
            [&](const QString &title) { lastTitle = title; });
    QTRY_COMPARE_WITH_TIMEOUT(m_env->shutDowns, 1, 5000);
    QCOMPARE(lastTitle, u"Velmora Closing in -1 seconds."_s + QString(16, u'.'));
}

void TestSelfClosing::noGoesBack()
{
    QTest::mouseClick(m_window->Command1(1), Qt::LeftButton);
    QTRY_VERIFY(m_window.isNull());
    QVERIFY(m_env->form.isVisible());
    QTest::qWait(1500); // a tick's time: nothing more happens
    QCOMPARE(m_env->shutDowns, 0);
    QVERIFY(!m_env->form.hasUnloaded());
}

void TestSelfClosing::closeBoxGoesBack()
{
    QVERIFY(m_window->close());
    QTRY_VERIFY(m_window.isNull());
    QVERIFY(m_env->form.isVisible());
    QTest::qWait(1500);
    QCOMPARE(m_env->shutDowns, 0);
}

QTEST_MAIN(TestSelfClosing)
#include "tst_selfclosing.moc"
