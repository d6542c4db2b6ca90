#include "../FormGeometry.h"
#include "platform/Application.h"
#include "platform/FormPlacement.h"

#include <QScreen>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A plain window placed and sized by its placement as the program's is.
struct TPlacedWindow
{
    TPlacedWindow()
    {
        Window.resize(FormOuter.size());
        Placement.setLeft(FormOuter.left());
        Placement.setTop(FormOuter.top());
        Window.show();
        if (!QTest::qWaitForWindowExposed(&Window))
            qFatal("the window was not shown");
    }

    QWidget Window;
    TFormPlacement Placement{&Window};
};

} // namespace

class TestTFormPlacement : public QObject
{
    Q_OBJECT

private slots:
    void outerSizeIncludesFrame();
    void placeStaysOnScreen();
};

// Offscreen windows have frames here, as a window manager draws them.
void TestTFormPlacement::outerSizeIncludesFrame()
{
    TPlacedWindow placed;
    QTRY_COMPARE(placed.Window.frameGeometry().size(), FormOuter.size());
    QVERIFY(placed.Window.size() != FormOuter.size());
}

// Where the place would put part of the window off its screen, the window
// moves up and left just enough; where it fits, it is exactly there.
void TestTFormPlacement::placeStaysOnScreen()
{
    TPlacedWindow placed;
    QTRY_COMPARE(placed.Window.frameGeometry().size(), FormOuter.size());
    const QRect available = placed.Window.screen()->availableGeometry();
    const QRect outer = placed.Window.frameGeometry();
    QVERIFY2(available.contains(outer), qPrintable(u"%1,%2 on %3×%4"_s.arg(outer.x()).arg(outer.y())
                                                       .arg(available.width()).arg(available.height())));
    // Just enough: at a fractional scale the last pixel may be given up.
    const QPoint fitted(qMin(FormOuter.left(), available.right() + 1 - outer.width()),
                        qMin(FormOuter.top(), available.bottom() + 1 - outer.height()));
    QVERIFY(outer.x() <= fitted.x() && outer.x() >= fitted.x() - (fitted.x() < FormOuter.left() ? 1 : 0));
    QVERIFY(outer.y() <= fitted.y() && outer.y() >= fitted.y() - (fitted.y() < FormOuter.top() ? 1 : 0));
    QCOMPARE(QPoint(placed.Placement.Left(), placed.Placement.Top()), outer.topLeft());
}

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    TestTFormPlacement test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_placement.moc"
