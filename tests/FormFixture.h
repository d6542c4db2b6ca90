#pragma once

#include "FormWords.h"
#include "ScriptedRandom.h"
#include "Unit1.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QStringList>
#include <QTest>

// The main window as a user meets it, shown, with its own random source
// (scripted, unless a test asks for the real one), and its controls found by
// their names.
template <typename TRandom> struct TFormFixtureOf
{
    TFormFixtureOf() : Form(Random)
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
    QListWidget *List() const { return Control<QListWidget>(QStringLiteral("ListBox1")); }
    QLineEdit *Edit() const { return Control<QLineEdit>(QStringLiteral("Edit1")); }

    void Click(const QString &buttonName) const { QTest::mouseClick(Button(buttonName), Qt::LeftButton); }

    // Replaces the text of the entry box through the clipboard.
    void Paste(const QString &text) const
    {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(Edit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(Edit(), Qt::Key_V, Qt::ControlModifier);
    }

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
            return QStringLiteral("%1×%2").arg(lines.size()).arg(lines.first());
        return lines.join(u',');
    }

    // The visible state of the "Gleiche Elemente" dialogue and the list.
    QString Describe() const
    {
        return QStringLiteral("%1|%2|%3").arg(Button(QStringLiteral("Button3"))->text(), Edit()->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"),
                                  DescribeLines());
    }

    TRandom Random;
    TForm1 Form;
};

using TFormFixture = TFormFixtureOf<TScriptedRandom>;
