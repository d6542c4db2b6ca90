#include "Application.h"

#include <QFont>
#include <QMessageBox>

#include <exception>

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    // The Liberation fonts have the metrics of the fonts the form was laid
    // out with, so texts keep their widths.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    // Qt's Windows style draws group boxes, buttons and scroll bars the way
    // the desktop this program comes from does.
    setStyle(QStringLiteral("Windows"));
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &failure) {
        ShowException(QString::fromUtf8(failure.what()));
    } catch (...) {
        ShowException(QStringLiteral("Unbekannter Fehler"));
    }
    return false;
}

void TApplication::ShowException(const QString &message)
{
    QMessageBox::critical(activeWindow(), applicationDisplayName(), message);
}
