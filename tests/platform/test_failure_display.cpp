#include "platform/Application.h"
#include "platform/FailureDisplay.h"

#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// The message boxes shown while a handler runs, each answered as soon as it
// is seen; whileOpen runs once, while the first of them is open.
QStringList BoxesShownBy(const std::function<void()> &handler, const std::function<void()> &whileOpen = {})
{
    QStringList shown;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            if (!box || !box->isVisible())
                continue;
            shown.append(box->windowTitle() + u": "_s + box->text());
            if (whileOpen && shown.size() == 1)
                whileOpen();
            box->accept();
        }
    });
    answer.start(10);
    handler();
    return shown;
}

} // namespace

class TestTFailureDisplay : public QObject
{
    Q_OBJECT

private slots:
    void failureIsShownAndTheRunGoesOn_data();
    void failureIsShownAndTheRunGoesOn();
    void failureWhileOneIsShownIsNotStacked();
};

void TestTFailureDisplay::failureIsShownAndTheRunGoesOn_data()
{
    QTest::addColumn<std::function<void()>>("handler");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("nothing thrown") << std::function<void()>([] {}) << QStringList();
    QTest::newRow("a standard exception")
        << std::function<void()>([] { throw std::runtime_error("Zufallsquelle nicht erreichbar"); })
        << QStringList{u"Formular: Zufallsquelle nicht erreichbar"_s};
    QTest::newRow("its text in UTF-8")
        << std::function<void()>([] { throw std::runtime_error("Größe überschritten"); })
        << QStringList{u"Formular: Größe überschritten"_s};
    QTest::newRow("anything else") << std::function<void()>([] { throw 42; })
                                   << QStringList{u"Formular: Unbekannter Fehler"_s};
}

// What a handler throws is shown in a box titled as the window, and the next
// handler runs and is shown as the first.
void TestTFailureDisplay::failureIsShownAndTheRunGoesOn()
{
    QFETCH(std::function<void()>, handler);
    QFETCH(QStringList, shown);

    QWidget window;
    window.setWindowTitle(u"Formular"_s);
    window.show();
    TFailureDisplay failures(&window);
    for (int run = 0; run < 2; ++run)
        QCOMPARE(BoxesShownBy([&] { failures.Handle(handler); }), shown);
}

// A failure while the box for another is open is not put on top of it.
void TestTFailureDisplay::failureWhileOneIsShownIsNotStacked()
{
    QWidget window;
    window.setWindowTitle(u"Formular"_s);
    window.show();
    TFailureDisplay failures(&window);
    bool secondRan = false;
    const QStringList shown = BoxesShownBy([&] { failures.Handle([] { throw std::runtime_error("erster"); }); },
                                           [&] {
                                               failures.Handle([&] {
                                                   secondRan = true;
                                                   throw std::runtime_error("zweiter");
                                               });
                                           });
    QVERIFY(secondRan);
    QCOMPARE(shown, QStringList{u"Formular: erster"_s});
}

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    TestTFailureDisplay test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_failure_display.moc"
