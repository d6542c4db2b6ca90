#pragma once

#include "field/LetterField.h"
#include "platform/Form.h"
#include "ui_Unit1.h"

class TRandomSource;

class TForm1 : public TForm, private Ui::TForm1
{
    Q_OBJECT

public:
    explicit TForm1(TRandomSource &random, QWidget *parent = nullptr);

private slots:
    void Button1Click();
    void BitBtn2Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();

private:
    void FormCreate();
    // The letter of the fill at start-up and of Wiederholen.
    char32_t StartLetter() const;
    // What a screen reader hears for a line's text.
    QString Spoken(const QString &line) const;
    void ListFill(int firstShown);
    // Tells a screen reader what a fill by the button's rule listed.
    void AnnounceFill(const QAbstractButton *button);
    // Button3's new caption, in words, for a screen reader that does not
    // hear of it by itself.
    QString Button3CaptionNews() const;

    TRandomSource &Random;
    TLetterField LetterField;
    QStringList CellNames;
    // True: the next click on Button3 opens the entry box; false: it fills.
    bool AskForChar = true;
};
