#pragma once

#include <QObject>

class QWidget;

// An event filter on a form and on each control made inside it, from the
// moment the control is made, before it is given a font or a text. A window
// of its own, such as a message box, is not the form's control.
class TControlWatch : public QObject
{
    Q_OBJECT

public:
    explicit TControlWatch(QWidget *form);

protected:
    QWidget *Form() const { return WatchedForm; }
    // An event of the form's or of one of its controls'; true where it is taken.
    virtual bool ControlEvent(QWidget *control, QEvent *event) = 0;

private:
    bool eventFilter(QObject *watched, QEvent *event) final;

    QWidget *WatchedForm;
};
