#pragma once

#include <QString>

#include <exception>

class QWidget;

// A failure that escapes an event handler is shown in a message box over
// the window, and the run goes on, as on the desktop the form comes from.
class TFailureDisplay
{
public:
    explicit TFailureDisplay(QWidget *window) : Window(window) {}

    // Runs an event handler, catching what it throws before it could reach
    // the toolkit, which is built to pass on no exception.
    template <typename Handler> void Handle(Handler handler) noexcept
    {
        try {
            handler();
        } catch (const std::exception &failure) {
            Show(QString::fromUtf8(failure.what()));
        } catch (...) {
            Show(QStringLiteral("Unbekannter Fehler"));
        }
    }

private:
    void Show(const QString &message);

    QWidget *Window;
    // A failure while the box for another is open is not shown on top of it.
    bool Showing = false;
};
