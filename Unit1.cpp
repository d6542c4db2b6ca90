#include "Unit1.h"

#include "field/Blanks.h"
#include "field/FirstCharacter.h"
#include "field/RandomSource.h"
#include "platform/ScreenReaderBridge.h"

#include <QApplication>
#include <QIcon>
#include <QStringList>

#include <optional>
#include <string>

using namespace Qt::StringLiterals;

// The icon is compiled in: reading it from a file would cost the start-up
// an image-format plugin scan.
#include "resources/buchstabenfeld.xpm"


namespace {

// The first character as the user sees it, by the letter field's rule, in
// composed form, so that an "e" typed with a combining accent counts as "é".
TCharacter FirstCharacter(const QString &text)
{
    const std::u32string cluster = FirstCluster({QStringView(text).utf16(), std::size_t(text.size())});
    const QList<uint> composed = QString::fromUcs4(cluster.data(), qsizetype(cluster.size()))
                                     .normalized(QString::NormalizationForm_C).toUcs4();
    return TCharacter(std::u32string(composed.cbegin(), composed.cend()));
}

// A form file's word, which the page reads from it too. A word the form
// lacks is the program's own fault, and stops it where it is read.
QString Word(const QObject *control, const char *name)
{
    const QVariant word = control->property(name);
    if (!word.isValid())
        qFatal("The form file gives %s no word %s.", qPrintable(control->objectName()), name);
    return word.toString();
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
    ListBox1->SetLineNamer([this](const QString &line) { return Spoken(line); });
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

// A line that shows nothing is heard by a name, not as a pause: a space by
// its own, any other by its code points.
QString TForm1::Spoken(const QString &line) const
{
    if (line == u" ")
        return Word(ListBox1, "SpaceWord");
    const QList<uint> codePoints = line.toUcs4();
    if (!ShowsNothing(std::u32string(codePoints.cbegin(), codePoints.cend())))
        return line;
    QStringList notation;
    for (const uint codePoint : codePoints)
        notation.append(u"U+"_s + QString::number(codePoint, 16).toUpper().rightJustified(4, u'0'));
    return Word(ListBox1, "BlankWord").arg(notation.join(u' '));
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
