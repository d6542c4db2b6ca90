#pragma once

#include <QAccessible>
#include <QListWidget>

#include <functional>

// A list box: all its lines ItemHeight pixels high, drawn in the crisp font,
// and a line whose marks rise above the font's ascent drawn low enough to
// show them. When it takes the focus, a screen reader hears the line under
// its cursor, and each line can tell a screen reader more than its text.
class TListBox : public QListWidget, private QAccessible::ActivationObserver
{
    Q_OBJECT
    Q_PROPERTY(int ItemHeight READ ItemHeight WRITE setItemHeight)

public:
    explicit TListBox(QWidget *parent = nullptr);
    ~TListBox() override;

    // What the line in each row tells a screen reader beside its text. Only
    // a screen reader reads it, so it is asked for the rows only while one
    // listens: now, and when one starts listening.
    using TLineDescriber = std::function<QVariant(int row)>;
    void setLineDescriber(TLineDescriber describer);

    int ItemHeight() const { return LineHeight; }
    void setItemHeight(int height);

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    void accessibilityActiveChanged(bool active) override;
    void DescribeLines();
    void AnnounceCurrentLine();

    TLineDescriber LineDescriber;

    int LineHeight = 13;
};
