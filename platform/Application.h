#pragma once

#include <QApplication>

// The application object: the form's font families mapped onto fonts this
// system has, the classic Windows look, and a failure that escapes an event handler shown in a message
// box instead of ending the run.
class TApplication : public QApplication
{
    Q_OBJECT

public:
    TApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

private:
    void ShowException(const QString &message);
};
