#include "Unit1.h"

#include "field/RandomSource.h"

#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QStringList>
#include <QTextBoundaryFinder>

// The pictures are compiled in: reading them from files would cost the
// start-up an image-format plugin scan.
#include "resources/buchstabenfeld.xpm"
#include "resources/glyphs.xpm"

namespace {

// The first character as the user sees it, in composed form: an "e" typed
// with a combining accent counts as "é". A lone surrogate comes out as U+FFFD.
// Only the first grapheme cluster is looked at, so a pasted megabyte costs
// no more than a single letter.
std::u32string FirstCharacter(const QString &text)
{
    if (text.isEmpty())
        return {};
    qsizetype clusterEnd = 0;
    for (qsizetype window = 16;; window *= 2) {
        const QString head = text.first(qMin(window, text.size()));
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, head);
        clusterEnd = graphemes.toNextBoundary();
        // A boundary before the end of the window is final; at its end it may
        // only be where the window cut the text.
        if (clusterEnd < head.size() || head.size() == text.size())
            break;
    }
    const QString cluster = text.first(clusterEnd).normalized(QString::NormalizationForm_C);
    return std::u32string(1, static_cast<char32_t>(cluster.toUcs4().constFirst()));
}

} // namespace

TForm1::TForm1(TRandomSource &random, QWidget *parent)
    : QWidget(parent), Random(random), LetterField(random)
{
    setupUi(this);
    OuterSize = size();
    // uic applies only the size of the form's geometry, not its place.
    move(192, 107);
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
    const std::u32string firstCharacter = FirstCharacter(Edit1->text());
    if (firstCharacter.empty()) {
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
        const char32_t cell = LetterField.Cell(i);
        lines.append(QString::fromUcs4(&cell, 1));
    }
    ListBox1->addItems(lines);
}
