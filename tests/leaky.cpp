#include "platform/Application.h"

#include <QObject>
#include <QTimer>

// A program that forgets an object of its own, run with the suppressions of
// the sanitizer build: the leak must still be reported, named by this
// function, however much of the system's is let through. (A forgotten window
// would not do: the toolkit keeps a list of all of them.)
static void LeakAnObjectOfOurOwn()
{
    auto *forgotten = new QObject;
    forgotten->setObjectName(QStringLiteral("vergessen"));
}

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    LeakAnObjectOfOurOwn();
    QTimer::singleShot(0, &application, &QCoreApplication::quit);
    return application.exec();
}
