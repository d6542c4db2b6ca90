#pragma once

#include <QListWidget>

// A list box: all its lines ItemHeight pixels high, drawn in the crisp font,
// and a line whose marks rise above the font's ascent drawn low enough to
// show them. When it takes the focus, a screen reader hears the line under
// its cursor.
class TListBox : public QListWidget
{
    Q_OBJECT
    Q_PROPERTY(int ItemHeight READ ItemHeight WRITE setItemHeight)

public:
    explicit TListBox(QWidget *parent = nullptr);

    int ItemHeight() const { return LineHeight; }
    void setItemHeight(int height);

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    void AnnounceCurrentLine();

    int LineHeight = 13;
};
