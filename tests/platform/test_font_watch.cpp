#include "../FontSystems.h"
#include "platform/Application.h"
#include "platform/FontWatch.h"
#include "platform/ListBox.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

class TestTFontWatch : public QObject
{
    Q_OBJECT

private slots:
    void missingFamiliesAreDrawnByStandIns_data();
    void missingFamiliesAreDrawnByStandIns();
};

void TestTFontWatch::missingFamiliesAreDrawnByStandIns_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("drawnWith");

    for (const QString &control : {u"form"_s, u"group box"_s, u"button in the group box"_s, u"list"_s}) {
        const QByteArray name = control.toUtf8();
        QTest::addRow("%s, MS Sans Serif", name.constData()) << control << u"MS Sans Serif"_s << FontSystem().Sans;
        QTest::addRow("%s, Times New Roman", name.constData()) << control << u"Times New Roman"_s << FontSystem().Serif;
        QTest::addRow("%s, an installed family", name.constData()) << control << u"Liberation Mono"_s << u"Liberation Mono"_s;
    }
}

// Each control given a family the system lacks takes its stand-in as soon
// as it is given it, before its text is ever measured; so do controls made
// after the watch began, however deep inside the form.
void TestTFontWatch::missingFamiliesAreDrawnByStandIns()
{
    QFETCH(QString, control);
    QFETCH(QString, family);
    QFETCH(QString, drawnWith);

    QWidget form;
    TFontWatch watch(&form);
    auto *group = new QGroupBox(&form);
    auto *button = new QPushButton(group);
    auto *list = new TListBox(&form);
    const QHash<QString, QWidget *> controls{
        {u"form"_s, &form}, {u"group box"_s, group}, {u"button in the group box"_s, button}, {u"list"_s, list}};
    QWidget *given = controls.value(control);
    given->setFont(QFont(family, 8));
    QCOMPARE(given->font().families(), QStringList{drawnWith});
    // What is inside takes the same.
    if (given != button && given != list)
        QCOMPARE(button->font().families(), QStringList{drawnWith});
}

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    TestTFontWatch test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_font_watch.moc"
