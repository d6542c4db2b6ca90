// The reference for the start-up benchmark: the least a Qt window can be
// that shows a list of 101 lines.
#include <QApplication>
#include <QListWidget>
#include <QStringList>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(611, 495);
    auto *list = new QListWidget(&window);
    list->setGeometry(16, 80, 121, 265);
    list->addItems(QStringList(101, QStringLiteral("A")));
    window.show();
    return application.exec();
}
