#include "Unit1.h"

#include "field/Graphemes.h"
#include "field/RandomSource.h"
#include "platform/ScreenReaderBridge.h"

#include <QApplication>
#include <QIcon>
#include <QStringList>

#include <optional>
#include <string>

// The icon is compiled in: reading it from a file would cost the start-up
// an image-format plugin scan.
#include "resources/buchstabenfeld.xpm"


namespace {

// The first character as the user sees it: its first grapheme cluster, in
// composed form, so that an "e" typed with a combining accent counts as "é".
// A lone surrogate comes out as U+FFFD. Only the first code points that a
// cell can hold, and one more to tell where a longer cluster would end, are
// looked at, so a pasted megabyte costs no more than a single letter.
TCharacter FirstCharacter(const QString &text)
{
    qsizetype headEnd = 0;
    for (std::size_t codePoints = 0; codePoints <= TCharacter::MaxCodePoints && headEnd < text.size(); ++codePoints) {
        const bool pair = text[headEnd].isHighSurrogate() && headEnd + 1 < text.size() && text[headEnd + 1].isLowSurrogate();
        headEnd += pair ? 2 : 1;
    }
    // Copied one by one: uint and char32_t are distinct types, and neither may
    // be read through the other.
    const QList<uint> head = text.first(headEnd).toUcs4();
    const std::u32string codePoints(head.cbegin(), head.cend());
    const std::size_t clusterEnd = FirstClusterLength(codePoints);
    const QList<uint> composed = QString::fromUcs4(codePoints.data(), qsizetype(clusterEnd))
                                     .normalized(QString::NormalizationForm_C).toUcs4();
    return TCharacter(std::u32string(composed.cbegin(), composed.cend()));
}

// A form file's word, which the page reads from it too.
QString Word(const QObject *control, const char *name)
{
    return control->property(name).toString();
}

} // namespace

TForm1::TForm1(TRandomSource &random, QWidget *parent)
    : TForm(parent), Random(random), LetterField(random)
{
    setupUi(this);
    setWindowIcon(QIcon(QPixmap(buchstabenfeld)));
    // What each line tells a screen reader of its cell, "Zelle 0" to
    // "Zelle 100", made once rather than on every question.
    const QString cellWord = Word(ListBox1, "CellWord");
    for (int i = 0; i <= TLetterField::FieldHigh; ++i)
        CellNames.append(cellWord.arg(i));
    FormCreate();
}

void TForm1::FormCreate()
{
    Random.SeedFromClock();
    AskForChar = true;
    ListFill(LetterField.FillConstant(StartLetter()));
}

char32_t TForm1::StartLetter() const
{
    return Word(this, "StartLetter").toUcs4().value(0);
}

// A space is heard by its name, not as a pause.
QString TForm1::Spoken(const QString &line) const
{
    return line == u" " ? Word(ListBox1, "SpaceWord") : line;
}

// Each click is handled under Handle, which shows a failure in a message
// box and goes on with the run. A handler fills the field before it changes
// anything the user sees, so a fill that fails leaves the window as it was.
void TForm1::Button1Click()
{
    Handle([this] {
        ListFill(LetterField.FillRandom());
        AnnounceFill(Button1);
    });
}

void TForm1::Button2Click()
{
    Handle([this] {
        ListFill(LetterField.FillAscending());
        AnnounceFill(Button2);
    });
}

void TForm1::Button4Click()
{
    Handle([this] {
        ListFill(LetterField.FillDescending());
        AnnounceFill(Button4);
    });
}

void TForm1::BitBtn2Click()
{
    Handle([this] {
        ListFill(LetterField.FillConstant(StartLetter()));
        AnnounceFill(BitBtn2);
    });
}

void TForm1::Button3Click()
{
    Handle([this] {
        if (AskForChar) {
            Edit1->setVisible(true);
            Button3->setText(Word(Button3, "FillCaption"));
            AskForChar = false;
            Announce(Word(this, "BoxOpenedSentence") + Button3CaptionNews());
            return;
        }
        // With nothing typed there is nothing to fill with: keep the list and
        // the open box, and say so, rather than half-closing the dialogue.
        const std::optional<int> firstShown = LetterField.FillSame(FirstCharacter(Edit1->text()));
        if (!firstShown) {
            QApplication::beep();
            Edit1->setFocus();
            Announce(Word(this, "NothingTypedSentence"));
            return;
        }
        const QString rule = Button3->text();
        ListFill(*firstShown);
        Edit1->setVisible(false);
        Button3->setText(Word(Button3, "AgainCaption"));
        AskForChar = true;
        Announce(Word(this, "SameFillSentence").arg(rule).arg(ListBox1->count()).arg(Spoken(ListBox1->item(0)->text()))
                 + Button3CaptionNews());
    });
}

// Each line tells a screen reader the cell it shows; the position in the
// list is not the cell after a walk.
void TForm1::ListFill(int firstShown)
{
    QStringList lines;
    lines.reserve(TLetterField::FieldHigh + 1 - firstShown);
    for (int i = firstShown; i <= TLetterField::FieldHigh; ++i) {
        const std::u32string_view cell = LetterField.Cell(i).CodePointsView();
        lines.append(QString::fromUcs4(cell.data(), static_cast<qsizetype>(cell.size())));
    }
    ListBox1->SetLines(lines, [this, firstShown](int row) { return CellNames[firstShown + row]; });
    // A fresh fill is read from its first line, wherever the old one was
    // scrolled to.
    ListBox1->scrollToTop();
}

QString TForm1::Button3CaptionNews() const
{
    if (TScreenReaderBridge::Current().TellsCaptionChangeOf(*Button3))
        return {};
    return u' ' + Word(this, "CaptionNewsSentence").arg(Button3->text());
}

// The rule is named by its button's caption, without its access key's mark.
void TForm1::AnnounceFill(const QAbstractButton *button)
{
    const QString rule = QString(button->text()).remove(u'&');
    Announce(Word(this, "FillSentence").arg(rule).arg(ListBox1->count())
                 .arg(Spoken(ListBox1->item(0)->text()), Spoken(ListBox1->item(ListBox1->count() - 1)->text())));
}
