#include "platform/Application.h"

#include <QByteArray>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstring>

// Programs that forget an object of their own, run with the suppressions of
// the sanitizer build: each leak must still be reported, named by the
// function that made it, however much of the system's is let through. What
// is forgotten refers to nothing that refers back, so that the leak is a
// direct one, reported with its own stack. (A forgotten window would not do:
// the toolkit keeps a list of all of them.)
//
//   leaky main      forgets it in main, before the event loop runs
//   leaky handler   forgets it in a paint handler, called from the event
//                   loop when the X server asks for the window to be drawn

namespace {

void LeakAnObjectOfOurOwn()
{
    auto *forgotten = new QByteArray("vergessen");
    forgotten->squeeze();
}

class TLeakyWindow : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        LeakInAHandler();
        QPainter(this).fillRect(rect(), Qt::white);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }

private:
    static void LeakInAHandler()
    {
        auto *forgotten = new QByteArray("im Handler vergessen");
        forgotten->squeeze();
    }
};

} // namespace

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "handler") == 0) {
        TLeakyWindow window;
        window.show();
        return application.exec();
    }
    LeakAnObjectOfOurOwn();
    QTimer::singleShot(0, &application, &QCoreApplication::quit);
    return application.exec();
}
