#pragma once

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPoint>
#include <QRect>

// The form as described, at 96 dpi, for every test that looks at it, read
// from form.json, which the page's tests and wayland.sh read too: where it
// opens and its outer size, frame included, and each control, its stand-in
// class, parent, place and size inside its parent, and its caption. The
// heading is sized to its text: its size is the one it was laid out with,
// which the fonts of the same metrics give it within a few pixels.

struct TControlRow
{
    QByteArray Name;
    QByteArray ClassName;
    QByteArray Parent;
    QRect Geometry;
    QByteArray Text;
    bool SizedToText = false;
};

inline QJsonObject FormDescription()
{
    QFile file(QStringLiteral(BUCHSTABENFELD_FORM_JSON));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", BUCHSTABENFELD_FORM_JSON);
    return QJsonDocument::fromJson(file.readAll()).object();
}

inline QRect JsonRect(const QJsonValue &value)
{
    const QJsonArray rect = value.toArray();
    return {rect[0].toInt(), rect[1].toInt(), rect[2].toInt(), rect[3].toInt()};
}

inline const QRect FormOuter = JsonRect(FormDescription()[u"outer"]);
// The list's lines, in pixels at 96 dpi.
inline const int FormLineHeight = FormDescription()[u"lineHeight"].toInt();

inline const QList<TControlRow> FormRows = [] {
    QList<TControlRow> rows;
    for (const QJsonValue &value : FormDescription()[u"controls"].toArray()) {
        const QJsonObject control = value.toObject();
        rows.append({control[u"name"].toString().toLatin1(), control[u"class"].toString().toLatin1(),
                     control[u"parent"].toString().toLatin1(), JsonRect(control[u"rect"]),
                     control[u"text"].toString().toUtf8(), control[u"sizedToText"].toBool()});
    }
    return rows;
}();

// A control's place and size in the form's inside, which Panel1 fills.
inline QRect ControlRect(const char *name)
{
    for (const TControlRow &control : FormRows) {
        if (control.Name != name)
            continue;
        if (control.Parent == "Form1" || control.Parent == "Panel1")
            return control.Geometry;
        return control.Geometry.translated(ControlRect(control.Parent.constData()).topLeft());
    }
    qFatal("no control %s in the form", name);
}

// Where to click a control on the screen, for a form whose inside begins at
// formCorner.
inline QPoint ControlCentre(QPoint formCorner, const char *name)
{
    const QRect control = ControlRect(name);
    return formCorner + control.topLeft() + QPoint(control.width() / 2, control.height() / 2);
}
