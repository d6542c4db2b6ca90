#pragma once

#include "FormGeometry.h"

#include <QString>
#include <QStringList>

// What the user reads and a screen reader says, as form.json states it for
// every test: the window's title, the accessible names, the Tab order, the
// start letter, the captions, the cell word and each sentence after a
// command, whose "%1" and on stand for what is filled in.
namespace FormWords {

inline QString Text(QStringView key)
{
    return FormDescription()[key].toString();
}

inline const QString Title = Text(u"title");
inline const QString StartLetter = Text(u"startLetter");
// Gleiche Elemente's caption while the box is open, and after it filled.
inline const QString BoxOpenCaption = Text(u"boxOpenCaption");
inline const QString FilledCaption = Text(u"filledCaption");
inline const QString SpaceWord = Text(u"spaceWord");

// The name of a line whose character shows nothing, by its code points.
inline QString BlankWord(const QString &codePoints)
{
    return Text(u"blankWord").arg(codePoints);
}

inline QString CellWord(int cell)
{
    return Text(u"cellWord").arg(cell);
}

inline QString AccessibleName(QStringView control)
{
    return FormDescription()[u"accessibleNames"][control].toString();
}

inline QString Sentence(QStringView name)
{
    return FormDescription()[u"sentences"][name].toString();
}

inline QStringList TabOrder()
{
    QStringList order;
    for (const QJsonValue &control : FormDescription()[u"tabOrder"].toArray())
        order.append(control.toString());
    return order;
}

// A control's caption as the user reads it, without its access key's mark.
inline QString Caption(const char *control)
{
    for (const TControlRow &row : FormRows) {
        if (row.Name == control)
            return QString::fromUtf8(row.Text).remove(u'&');
    }
    qFatal("no control %s in the form", control);
}

} // namespace FormWords
