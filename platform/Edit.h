#pragma once

#include <QLineEdit>

// An entry box of one line and no length limit: line breaks in pasted text
// are dropped, so that what it shows is what it holds. Its text is drawn in
// the crisp font.
class TEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TEdit(QWidget *parent = nullptr);
};
