#include "ListBox.h"

#include "FormFonts.h"
#include "ScreenReaderBridge.h"

#include <QAccessible>
#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// The marks over some capitals, such as the circumflex of "Ê" at 8 points,
// rise a pixel above the font's ascent, where a 13-pixel line cuts them off.
// Such a line's text is drawn as much lower as the room under its ink allows;
// its ground and its selection stay where they are.
class TLineDelegate : public QStyledItemDelegate
{
public:
    explicit TLineDelegate(TListBox *list) : QStyledItemDelegate(list), List(list) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), List->ItemHeight()};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem line(option);
        initStyleOption(&line, index);
        const QWidget *widget = line.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        const int lowering = Lowering(line);
        if (lowering > 0) {
            QStyleOptionViewItem ground(line);
            ground.text.clear();
            style->drawControl(QStyle::CE_ItemViewItem, &ground, painter, widget);
            // Text sits at the foot of a rect that reaches past the line's foot.
            line.rect.setBottom(line.rect.bottom() + lowering);
            line.displayAlignment = (line.displayAlignment & ~Qt::AlignVertical_Mask) | Qt::AlignBottom;
            line.state &= ~QStyle::State_HasFocus;
            line.backgroundBrush = Qt::NoBrush;
            line.palette.setBrush(QPalette::Highlight, Qt::transparent);
        }
        style->drawControl(QStyle::CE_ItemViewItem, &line, painter, widget);
    }

private:
    // Measuring a text's ink takes laying it out again; the few texts a list
    // shows are measured once in each font and resolution.
    int Lowering(const QStyleOptionViewItem &line) const
    {
        if (!MeasuredWith || *MeasuredWith != line.fontMetrics || Lowerings.size() > 1024) {
            Lowerings.clear();
            MeasuredWith = line.fontMetrics;
        }
        auto known = Lowerings.constFind(line.text);
        if (known == Lowerings.cend())
            known = Lowerings.insert(line.text, Measure(line.fontMetrics, line.text));
        return *known;
    }

    static int Measure(const QFontMetrics &metrics, const QString &text)
    {
        const QRect ink = metrics.tightBoundingRect(text);
        const int overAscent = -ink.top() - metrics.ascent();
        const int roomBelow = metrics.descent() - (ink.bottom() + 1);
        return std::max(0, std::min(overAscent, roomBelow));
    }

    const TListBox *List;
    mutable std::optional<QFontMetrics> MeasuredWith;
    mutable QHash<QString, int> Lowerings;
};

// A line that answers a screen reader's questions for its description and
// its name by asking the list's describer and namer. The list deletes its
// lines before it changes its describer, so a line never outlives the one
// it points to.
class TDescribedLine : public QListWidgetItem
{
public:
    TDescribedLine(const QString &text, int row, const TListBox::TLineDescriber *describer,
                   const TListBox::TLineNamer *namer)
        : QListWidgetItem(text, nullptr, UserType), Row(row), Describer(describer), Namer(namer)
    {
    }

    QVariant data(int role) const override
    {
        if (role == Qt::AccessibleDescriptionRole && *Describer)
            return (*Describer)(Row);
        if (role == Qt::AccessibleTextRole && *Namer)
            return (*Namer)(text());
        return QListWidgetItem::data(role);
    }

private:
    int Row;
    const TListBox::TLineDescriber *Describer;
    const TListBox::TLineNamer *Namer;
};

} // namespace

TListBox::TListBox(QWidget *parent) : QListWidget(parent)
{
    setFont(FormFonts::CrispFont());
    setItemDelegate(new TLineDelegate(this));
    // Every line is equally high, so the list need not measure each one.
    setUniformItemSizes(true);
}

// New lines have their cursor on the first line, unselected, as the
// desktop's list box has them. Qt would make a line current only as the list
// takes the focus, and its UI Automation bridge would then tell a screen
// reader of that line twice: as the new current line, and as the list's
// focus. A list that has the focus is left as Qt has it, so that a refill
// there tells of no line.
void TListBox::SetLines(const QStringList &lines, TLineDescriber describer)
{
    clear();
    LineDescriber = std::move(describer);
    for (int row = 0; row < lines.size(); ++row)
        addItem(new TDescribedLine(lines[row], row, &LineDescriber, &LineNamer));
    if (!lines.isEmpty() && !hasFocus())
        selectionModel()->setCurrentIndex(model()->index(0, 0), QItemSelectionModel::NoUpdate);
}

void TListBox::setItemHeight(int height)
{
    LineHeight = height;
    scheduleDelayedItemsLayout();
}

// Where the bridge tells a screen reader of the line before the list, the
// line is told again once the list has been; elsewhere a second telling
// would repeat it.
void TListBox::focusInEvent(QFocusEvent *event)
{
    QListWidget::focusInEvent(event);
    if (TScreenReaderBridge::Current().TellsLineBeforeList && QAccessible::isActive())
        QMetaObject::invokeMethod(this, &TListBox::AnnounceCurrentLine, Qt::QueuedConnection);
}

// Qt 6.4's list tells a screen reader that its new current line has the
// focus even while the list has none, as after every fill from a button;
// the screen reader then follows the list. Qt 6.8 asks for the focus first,
// and so does this list on every Qt.
void TListBox::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    if (hasFocus())
        QListWidget::currentChanged(current, previous);
    else
        QAbstractItemView::currentChanged(current, previous);
}

void TListBox::AnnounceCurrentLine()
{
    if (!hasFocus() || currentRow() < 0)
        return;
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(currentRow());
    QAccessible::updateAccessibility(&focus);
}
