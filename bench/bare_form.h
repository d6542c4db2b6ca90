#pragma once

#include "field/LetterField.h"
#include "field/RandomSource.h"

#include <QWidget>

class QLineEdit;
class QListWidget;
class QPushButton;

// The floor the program is measured against: its window as plain Qt makes
// it, with the same widgets in the same places, the same texts, fonts,
// style, glyphs and colours, and buttons that refill the list with the same
// lines, all equally high, as the program's do. It does none of what the
// program adds that cannot be seen: no screen reader's words, no cell
// descriptions, no text lowered under its marks, no access keys pressed at
// once, no frame fitting. What it costs is Qt's; what the program costs
// beyond it is the program's own.
class TBareForm : public QWidget
{
public:
    TBareForm();

    // The fonts and the style the form is drawn with, for a bare program
    // that starts without the program's application class.
    static void UseTheFormsLook();

    QPushButton *Button(const char *name) const;

private:
    void ShowCells(int firstShown);
    void FillSame();

    TStandardRandomSource Random;
    TLetterField Field{Random};
    QListWidget *List;
    QLineEdit *Edit;
    QPushButton *SameButton;
};
