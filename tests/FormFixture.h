#pragma once

#include "ScriptedRandom.h"
#include "Unit1.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>
#include <QStringList>
#include <QTest>

// The main window as a user meets it, shown, with a scripted random source,
// and its controls found by their names.
struct TFormFixture
{
    TFormFixture() : Form(Random)
    {
        Form.show();
        Form.activateWindow();
        if (!QTest::qWaitForWindowActive(&Form))
            qFatal("the window did not become active");
    }

    template <typename T = QWidget> T *Control(const QString &name) const
    {
        T *control = Form.findChild<T *>(name);
        if (!control)
            qFatal("no control %s", qPrintable(name));
        return control;
    }

    QAbstractButton *Button(const QString &name) const { return Control<QAbstractButton>(name); }
    QListWidget *List() const { return Control<QListWidget>(u"ListBox1"_qs); }
    QLineEdit *Edit() const { return Control<QLineEdit>(u"Edit1"_qs); }

    void Click(const QString &buttonName) const { QTest::mouseClick(Button(buttonName), Qt::LeftButton); }

    QStringList Lines() const
    {
        QStringList lines;
        for (int row = 0; row < List()->count(); ++row)
            lines.append(List()->item(row)->text());
        return lines;
    }

    // "101×A" when every line is the same, otherwise the lines themselves.
    QString DescribeLines() const
    {
        const QStringList lines = Lines();
        if (!lines.isEmpty() && lines.count(lines.first()) == lines.size())
            return u"%1×%2"_qs.arg(lines.size()).arg(lines.first());
        return lines.join(u',');
    }

    // The visible state of the "Gleiche Elemente" dialogue and the list.
    QString Describe() const
    {
        return u"%1|%2|%3"_qs.arg(Button(u"Button3"_qs)->text(), Edit()->isVisible() ? u"shown"_qs : u"hidden"_qs,
                                  DescribeLines());
    }

    TScriptedRandom Random;
    TForm1 Form;
};
