/*
 * Builds a window at fixed positions whose filling buttons each run one rule of the letter field
 * and list the result. A fill returns the index of the first cell to show, and ShowCells turns the
 * cells from there up to FieldHigh into lines. The constructor ends with a constant fill, so the
 * list has its lines before the first click. Parents own the widgets, so the pointers kept as
 * members are not deleted here.
 */
#include "bare_form.h"

#include "platform/FormFonts.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>

#include "resources/buchstabenfeld.xpm"
#include "resources/glyphs.xpm"

namespace {

// Every line as high as the program's.
class TLineHeight : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The width still comes from the text; at 13 pixels a line, 20 lines take 260 of the
        // list's 265 pixels.
        return {QStyledItemDelegate::sizeHint(option, index).width(), 13};
    }
};

QPushButton *AddButton(QWidget *parent, const char *name, const QString &text, QRect place,
                       const char *const *glyph = nullptr)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1StringView(name));
    button->setGeometry(place);
    button->setAutoDefault(true);
    if (glyph)
        button->setIcon(QIcon(QPixmap(glyph)));
    return button;
}

} // namespace

TBareForm::TBareForm()
{
    setWindowTitle(QStringLiteral("Feld mit Buchstaben füllen"));
    setWindowIcon(QIcon(QPixmap(buchstabenfeld)));
    setFont(FormFonts::InstalledFont(QFont(QStringLiteral("MS Sans Serif"), 8)));
    setGeometry(192, 107, 611, 495);

    auto *panel = new QFrame(this);
    panel->setGeometry(0, 0, 601, 457);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);

    auto *heading = new QLabel(QStringLiteral("Füllen eines Feldes der Mächtigkeit n mit Buchstaben"), panel);
    heading->setGeometry(88, 32, 433, 22);
    heading->setFont(FormFonts::InstalledFont(QFont(QStringLiteral("Times New Roman"), 14, QFont::Bold, true)));
    QPalette headingColour;
    headingColour.setColor(QPalette::WindowText, QColor(128, 0, 0));
    heading->setPalette(headingColour);

    List = new QListWidget(panel);
    List->setGeometry(16, 80, 121, 265);
    List->setFont(FormFonts::CrispFont());
    List->setItemDelegate(new TLineHeight(List));
    // Lets the view reuse one line's measured size, which suits the fixed height from TLineHeight.
    List->setUniformItemSizes(true);

    auto *group = new QGroupBox(QStringLiteral("Programmsteuerung"), panel);
    group->setGeometry(368, 80, 185, 249);
    connect(AddButton(group, "Button1", QStringLiteral("Zufallszeichen"), {24, 24, 137, 25}), &QPushButton::clicked,
            this, [this] { ShowCells(Field.FillRandom()); });
    connect(AddButton(group, "Button2", QStringLiteral("Aufsteigend"), {24, 56, 137, 25}), &QPushButton::clicked,
            this, [this] { ShowCells(Field.FillAscending()); });
    connect(AddButton(group, "Button4", QStringLiteral("Absteigend"), {24, 88, 137, 25}), &QPushButton::clicked,
            this, [this] { ShowCells(Field.FillDescending()); });
    SameButton = AddButton(group, "Button3", QStringLiteral("Gleiche Elemente"), {24, 144, 137, 25});
    connect(SameButton, &QPushButton::clicked, this, &TBareForm::FillSame);
    connect(AddButton(group, "BitBtn2", QStringLiteral("&Wiederholen"), {24, 184, 137, 25}, RetryGlyph),
            &QPushButton::clicked, this, [this] { ShowCells(Field.FillConstant(U'A')); });
    connect(AddButton(group, "BitBtn1", QStringLiteral("S&chließen"), {24, 216, 137, 25}, CloseGlyph),
            &QPushButton::clicked, this, &QWidget::close);

    // Level with Button3: the group's top at 80 plus the button's 144 gives 224 in the panel.
    Edit = new QLineEdit(QStringLiteral("A"), panel);
    Edit->setGeometry(280, 224, 49, 21);
    Edit->setFont(FormFonts::CrispFont());
    Edit->hide();

    ShowCells(Field.FillConstant(U'A'));
}

void TBareForm::UseTheFormsLook()
{
    QApplication::setStyle(QStringLiteral("Windows"));
}

QPushButton *TBareForm::Button(const char *name) const
{
    // Searches by object name, down through panel and group; a caption would not do, since
    // FillSame changes one. Null when no button has the name.
    return findChild<QPushButton *>(QLatin1StringView(name));
}

void TBareForm::ShowCells(int firstShown)
{
    QStringList lines;
    for (int i = firstShown; i <= TLetterField::FieldHigh; ++i) {
        const std::u32string_view cell = Field.Cell(i).CodePointsView();
        // The size is passed along because the view need not end in a zero.
        lines.append(QString::fromUcs4(cell.data(), static_cast<qsizetype>(cell.size())));
    }
    List->clear();
    List->addItems(lines);
    List->scrollToTop();
}

void TBareForm::FillSame()
{
    // The box's own hidden state tells the opening click from the filling one. isVisible would
    // also be false while the window is not shown, so a second click would open again instead of
    // filling.
    if (Edit->isHidden()) {
        Edit->show();
        SameButton->setText(QStringLiteral("Füllen"));
        return;
    }
    Edit->hide();
    SameButton->setText(QStringLiteral("Gleiche Zeichen"));
    const QString text = Edit->text();
    // An empty box fills with A, which also keeps constFirst off an empty list. Otherwise one code
    // point is taken: "xyz" gives x, and a surrogate pair counts as one.
    const char32_t first = text.isEmpty() ? U'A' : text.toUcs4().constFirst();
    ShowCells(Field.FillConstant(first));
}
