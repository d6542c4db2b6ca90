#pragma once

#include <QListWidget>

#include <functional>

// A list box: all its lines ItemHeight pixels high, drawn in the crisp font,
// and a line whose marks rise above the font's ascent drawn low enough to
// show them. When it takes the focus, a screen reader hears the line under
// its cursor, and each line can tell a screen reader more than its text.
class TListBox : public QListWidget
{
    Q_OBJECT
    Q_PROPERTY(int ItemHeight READ ItemHeight WRITE setItemHeight)

public:
    explicit TListBox(QWidget *parent = nullptr);

    // What the line in a row tells a screen reader beside its text. Only a
    // screen reader reads it, so it is asked for a row only when one does.
    using TLineDescriber = std::function<QString(int row)>;
    // Replaces all lines; the cursor stands on the first, which is not
    // selected.
    void SetLines(const QStringList &lines, TLineDescriber describer);
    // What a screen reader hears for a line's text, where that is not the
    // text itself, as for a line that shows nothing; asked as the describer.
    using TLineNamer = std::function<QString(const QString &text)>;
    void SetLineNamer(TLineNamer namer) { LineNamer = std::move(namer); }

    int ItemHeight() const { return LineHeight; }
    void setItemHeight(int height);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void AnnounceCurrentLine();

    TLineDescriber LineDescriber;
    TLineNamer LineNamer;

    int LineHeight = 13;
};
