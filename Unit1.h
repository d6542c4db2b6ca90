#pragma once

#include "field/LetterField.h"
#include "ui_Unit1.h"

#include <QWidget>

class QEvent;
class QKeyEvent;
class QShowEvent;
class TRandomSource;

class TForm1 : public QWidget, private Ui::TForm1
{
    Q_OBJECT

public:
    explicit TForm1(TRandomSource &random, QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void Button1Click();
    void BitBtn2Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();

private:
    void FormCreate();
    void ListFill(int firstShown);
    void FitFrame();

    TRandomSource &Random;
    TLetterField LetterField;
    // True: the next click on Button3 opens the entry box; false: it fills.
    bool AskForChar = true;

    // The form gives the window's outer size, frame included.
    QSize OuterSize;
    bool FrameFitted = false;
};
