#include "Unit1.h"

#include "field/RandomSource.h"

#include <QApplication>
#include <QIcon>
#include <QStringList>
#include <QTextBoundaryFinder>

// The icon is compiled in: reading it from a file would cost the start-up
// an image-format plugin scan.
#include "resources/buchstabenfeld.xpm"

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

} // namespace

TForm1::TForm1(TRandomSource &random, QWidget *parent)
    : TForm(parent), Random(random), LetterField(random)
{
    setupUi(this);
    setWindowIcon(QIcon(QPixmap(buchstabenfeld)));
    FormCreate();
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
