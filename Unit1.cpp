#include "Unit1.h"

#include "field/RandomSource.h"

#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTextBoundaryFinder>
#include <QValidator>

#include <algorithm>
#include <cmath>

// The pictures are compiled in: reading them from files would cost the
// start-up an image-format plugin scan.
#include "resources/buchstabenfeld.xpm"
#include "resources/glyphs.xpm"

namespace {

// The first character as the user sees it: its first grapheme cluster, in
// composed form, so that an "e" typed with a combining accent counts as "é".
// A lone surrogate comes out as U+FFFD. Only the first code points that a
// cell can hold are looked at, so a pasted megabyte costs no more than a
// single letter.
TCharacter FirstCharacter(const QString &text)
{
    qsizetype headEnd = 0;
    for (std::size_t codePoints = 0; codePoints <= TCharacter::MaxCodePoints && headEnd < text.size(); ++codePoints) {
        const bool pair = text[headEnd].isHighSurrogate() && headEnd + 1 < text.size() && text[headEnd + 1].isLowSurrogate();
        headEnd += pair ? 2 : 1;
    }
    // A cluster that runs past the head is longer than a cell holds anyway:
    // the cell keeps its beginning.
    const QString head = text.first(headEnd);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, head);
    const qsizetype clusterEnd = head.isEmpty() ? 0 : graphemes.toNextBoundary();
    const QList<uint> codePoints = head.first(clusterEnd).normalized(QString::NormalizationForm_C).toUcs4();
    return TCharacter(std::u32string_view(reinterpret_cast<const char32_t *>(codePoints.constData()),
                                          static_cast<std::size_t>(codePoints.size())));
}

// The entry box holds one line: line breaks in pasted text are dropped, so
// that what the box shows is what the list gets.
class TOneLineValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &position) const override
    {
        const auto isLineBreak = [](QChar c) { return c == u'\n' || c == u'\r'; };
        position -= static_cast<int>(std::count_if(input.cbegin(), input.cbegin() + position, isLineBreak));
        input.removeIf(isLineBreak);
        return Acceptable;
    }
};

// The marks over some capitals, such as the circumflex of "Ê" at 8 points,
// rise a pixel above the font's ascent, where a 13-pixel line cuts them off.
// Such a line's text is drawn as much lower as the room under its ink allows;
// its ground and its selection stay where they are.
class TLineDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem line(option);
        initStyleOption(&line, index);
        const QWidget *widget = line.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        const int lowering = Lowering(line.fontMetrics, line.text);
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
    static int Lowering(const QFontMetrics &metrics, const QString &text)
    {
        const QRect ink = metrics.tightBoundingRect(text);
        const int overAscent = -ink.top() - metrics.ascent();
        const int roomBelow = metrics.descent() - (ink.bottom() + 1);
        return std::max(0, std::min(overAscent, roomBelow));
    }
};

// The form's place, unless the window would reach past the free area of its
// screen there, as on a small or strongly scaled screen: then it is moved up
// and left just enough to fit, but never past the area's top-left corner.
QPoint FittedPlace(const QRect &window)
{
    const QScreen *screen = QGuiApplication::screenAt(window.topLeft());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return window.topLeft();
    QRect available = screen->availableGeometry();
    // At a fractional scale Qt rounds the screen's size up to whole pixels,
    // so its last pixel may not wholly be there.
    const qreal scale = screen->devicePixelRatio();
    if (scale != std::floor(scale))
        available.adjust(0, 0, -1, -1);
    const QPoint farthest = available.bottomRight() - QPoint(window.width() - 1, window.height() - 1);
    return {std::max(available.left(), std::min(window.left(), farthest.x())),
            std::max(available.top(), std::min(window.top(), farthest.y()))};
}

} // namespace

TForm1::TForm1(TRandomSource &random, QWidget *parent)
    : QWidget(parent), Random(random), LetterField(random)
{
    setupUi(this);
    OuterSize = size();
    // uic applies only the size of the form's geometry, not its place.
    move(FittedPlace(QRect(QPoint(192, 107), OuterSize)));
    Edit1->setValidator(new TOneLineValidator(Edit1));
    // At 8 points a smoothed umlaut's dots blur into each other and into
    // the letter. Drawn crisp on the pixel grid by the font's own hinting,
    // they stand clear, as on the desktop the form was made for.
    QFont crisp;
    crisp.setStyleStrategy(QFont::NoAntialias);
    crisp.setHintingPreference(QFont::PreferFullHinting);
    ListBox1->setFont(crisp);
    ListBox1->setItemDelegate(new TLineDelegate(ListBox1));
    Edit1->setFont(crisp);
    setWindowIcon(QIcon(QPixmap(buchstabenfeld)));
    BitBtn1->setIcon(QIcon(QPixmap(CloseGlyph)));
    BitBtn2->setIcon(QIcon(QPixmap(RetryGlyph)));
    for (QAbstractButton *button : GroupBox1->findChildren<QAbstractButton *>())
        button->installEventFilter(this);
    FormCreate();
}

// A window manager tells the size of its frame only once the window is
// shown, and may tell it late: fit the frame in as soon as it is known.
bool TForm1::event(QEvent *event)
{
    if (!FrameFitted && (event->type() == QEvent::Show || event->type() == QEvent::Move))
        FitFrame();
    return QWidget::event(event);
}

void TForm1::FitFrame()
{
    const QSize frame = frameGeometry().size() - size();
    if (frame.isNull())
        return;
    FrameFitted = true;
    resize(OuterSize - frame);
}

// The window takes the keyboard when it opens, so that its access keys work
// at once, even where no window manager hands the focus to a new window.
void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    activateWindow();
}

// An access key presses its button at once, not after the pressed-look delay
// that Qt gives a mnemonic.
bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Shortcut) {
        static_cast<QAbstractButton *>(watched)->click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// While a button has the focus, its access letter alone presses it too, as
// in a dialog. Keys typed into the list or the entry box never get here.
void TForm1::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() == Qt::NoModifier && qobject_cast<QAbstractButton *>(focusWidget())) {
        const QKeySequence accessKey(QKeyCombination(Qt::AltModifier, Qt::Key(event->key())));
        for (QAbstractButton *button : GroupBox1->findChildren<QAbstractButton *>()) {
            if (QKeySequence::mnemonic(button->text()) == accessKey) {
                button->click();
                return;
            }
        }
    }
    QWidget::keyPressEvent(event);
}

void TForm1::FormCreate()
{
    Random.SeedFromClock();
    AskForChar = true;
    ListFill(LetterField.FillConstant(U'A'));
}

void TForm1::Button1Click()
{
    ListBox1->clear();
    ListFill(LetterField.FillRandom());
}

void TForm1::Button2Click()
{
    ListBox1->clear();
    ListFill(LetterField.FillAscending());
}

void TForm1::Button4Click()
{
    ListBox1->clear();
    ListFill(LetterField.FillDescending());
}

void TForm1::BitBtn2Click()
{
    ListBox1->clear();
    ListFill(LetterField.FillConstant(U'A'));
}

void TForm1::Button3Click()
{
    if (AskForChar) {
        Edit1->setVisible(true);
        Button3->setText(QStringLiteral("Füllen"));
        AskForChar = false;
        return;
    }
    // With nothing typed there is nothing to fill with: keep the list and
    // the open box, and say so, rather than half-closing the dialogue.
    const TCharacter firstCharacter = FirstCharacter(Edit1->text());
    if (firstCharacter.IsEmpty()) {
        QApplication::beep();
        Edit1->setFocus();
        return;
    }
    ListBox1->clear();
    Edit1->setVisible(false);
    Button3->setText(QStringLiteral("Gleiche Zeichen"));
    ListFill(LetterField.FillSame(firstCharacter));
    AskForChar = true;
}

void TForm1::ListFill(int firstShown)
{
    QStringList lines;
    lines.reserve(TLetterField::FieldHigh + 1 - firstShown);
    for (int i = firstShown; i <= TLetterField::FieldHigh; ++i) {
        const std::u32string_view cell = LetterField.Cell(i).CodePointsView();
        lines.append(QString::fromUcs4(cell.data(), static_cast<qsizetype>(cell.size())));
    }
    ListBox1->addItems(lines);
    // A fresh fill is read from its first line, wherever the old one was
    // scrolled to.
    ListBox1->scrollToTop();
}
