#pragma once

#include "AccessKeys.h"
#include "Announcer.h"
#include "FailureDisplay.h"
#include "FontWatch.h"
#include "FormPlacement.h"

#include <QWidget>

#include <utility>

class QShowEvent;

// A form as the desktop it comes from has it, made of units of one job
// each: its place and outer size (TFormPlacement), its access keys
// (TAccessKeys), the stand-ins for the fonts its controls lack (TFontWatch),
// what a screen reader hears of it (TAnnouncer), and a failing handler's
// message box (TFailureDisplay). It takes the keyboard when it opens.
class TForm : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int Left READ Left WRITE setLeft)
    Q_PROPERTY(int Top READ Top WRITE setTop)

public:
    explicit TForm(QWidget *parent = nullptr) : QWidget(parent) {}

    int Left() const { return Placement.Left(); }
    int Top() const { return Placement.Top(); }
    void setLeft(int left) { Placement.setLeft(left); }
    void setTop(int top) { Placement.setTop(top); }

    void Announce(const QString &message) { Announcer.Announce(message); }

protected:
    template <typename Handler> void Handle(Handler handler) noexcept { Failures.Handle(std::move(handler)); }

    void showEvent(QShowEvent *event) override;

private:
    TFormPlacement Placement{this};
    TAccessKeys AccessKeys{this};
    TFontWatch Fonts{this};
    TAnnouncer Announcer{this};
    TFailureDisplay Failures{this};
};
