#include "X11Program.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The program under a window manager that starts beside the test (see
// CMakeLists.txt), which frames its window.
class TestX11Framed : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void framedWindowKeepsOuterSize();
    void keysWorkRightAfterStart();
    void altF4EndsTheProgram();
};

void TestX11Framed::initTestCase()
{
    const bool windowManagerRuns = QTest::qWaitFor(
        [] { return Run(u"xprop"_s, {u"-root"_s, u"_NET_SUPPORTING_WM_CHECK"_s}).contains(u"window id"_s); },
        SlowStepLimit);
    QVERIFY2(windowManagerRuns, "no window manager came up on this display");
}

// The frame the window manager draws is part of the outer size that the
// form gives.
void TestX11Framed::framedWindowKeepsOuterSize()
{
    QProcess program;
    const QString windowId = StartAndFind(program);
    QTRY_COMPARE(FrameExtents(windowId).size(), 4);
    const QList<int> frame = FrameExtents(windowId);
    QVERIFY(frame != QList<int>(4, 0));
    QTRY_COMPARE(XGeometry(windowId).adjusted(-frame[0], -frame[2], frame[1], frame[3]), FormOuter);

    program.terminate();
    QVERIFY(program.waitForFinished(SlowStepLimit));
}

void TestX11Framed::keysWorkRightAfterStart()
{
    QVERIFY(AltCEndsTheProgramRightAfterStart());
}

// The window manager's close command ends the run without a question.
void TestX11Framed::altF4EndsTheProgram()
{
    QProcess program;
    const QString windowId = StartAndFind(program);
    QTRY_COMPARE(FrameExtents(windowId).size(), 4);
    Xdotool({u"key"_s, u"alt+F4"_s});
    QVERIFY(EndedCleanly(program));
}

QTEST_GUILESS_MAIN(TestX11Framed)
#include "test_x11_framed.moc"
