#pragma once

#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QTest>

#include <string>

// The Unicode Consortium's own cases of "a character as the user sees it",
// read from Debian's unicode-data (BUCHSTABENFELD_UNICODE_CASES): every line of
// GraphemeBreakTest.txt, with the places where its clusters end, and every
// fully-qualified emoji sequence of emoji-test.txt, which is one cluster.
struct TClusterCase
{
    QString Name;
    std::u32string CodePoints;
    // Where each cluster ends, in code points from the start.
    QList<std::size_t> Ends;
};

inline QList<TClusterCase> UnicodeClusterCases()
{
    const auto lines = [](const QString &name) {
        QFile file(QStringLiteral(BUCHSTABENFELD_UNICODE_CASES "/") + name);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(file.fileName()));
        return QString::fromUtf8(file.readAll()).split(u'\n');
    };
    QList<TClusterCase> cases;
    for (const QString &line : lines(QStringLiteral("auxiliary/GraphemeBreakTest.txt"))) {
        const QString rule = line.section(u'#', 0, 0).trimmed();
        if (rule.isEmpty())
            continue;
        TClusterCase unicodeCase{QStringLiteral("GraphemeBreakTest: ") + rule, {}, {}};
        for (const QString &token : rule.split(u' ', Qt::SkipEmptyParts)) {
            if (token == u"÷" && !unicodeCase.CodePoints.empty())
                unicodeCase.Ends.append(unicodeCase.CodePoints.size());
            else if (token != u"÷" && token != u"×")
                unicodeCase.CodePoints.push_back(token.toUInt(nullptr, 16));
        }
        cases.append(unicodeCase);
    }
    static const QRegularExpression emoji(QStringLiteral("^([0-9A-F ]+);\\s*fully-qualified\\s*#"));
    for (const QString &line : lines(QStringLiteral("emoji/emoji-test.txt"))) {
        const QRegularExpressionMatch match = emoji.match(line);
        if (!match.hasMatch())
            continue;
        TClusterCase unicodeCase{QStringLiteral("emoji-test: ") + line.section(u'#', 1).trimmed(), {}, {}};
        for (const QString &token : match.captured(1).split(u' ', Qt::SkipEmptyParts))
            unicodeCase.CodePoints.push_back(token.toUInt(nullptr, 16));
        unicodeCase.Ends.append(unicodeCase.CodePoints.size());
        cases.append(unicodeCase);
    }
    return cases;
}

// Conjuncts of four Indic scripts, each typed before more of its word:
// consonants joined by a virama are one character (rule GB9c of Unicode
// 15.1), whatever the data the program was built with.
struct TConjunctCase
{
    QString Script;
    QString Typed;
    QString First;
};

inline QList<TConjunctCase> ConjunctCases()
{
    using namespace Qt::StringLiterals;
    return {
        {u"Devanagari"_s, u"क्षमा"_s, u"क्ष"_s},
        {u"Bengali"_s, u"ক্ষমা"_s, u"ক্ষ"_s},
        {u"Telugu"_s, u"స్త్రీలు"_s, u"స్త్రీ"_s},
        {u"Malayalam"_s, u"ന്റെx"_s, u"ന്റെ"_s},
    };
}
