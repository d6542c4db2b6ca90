#pragma once

#include <QColor>
#include <QLabel>

// A label whose text has a colour of its own, FontColor, as long as that
// colour can be read on the window's colour. On a palette where it cannot,
// such as dark red on a dark window, the text takes the nearest colour of
// the same hue that can.
class TLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QColor FontColor READ FontColor WRITE setFontColor)

public:
    explicit TLabel(QWidget *parent = nullptr);

    QColor FontColor() const { return DesignedColor; }
    void setFontColor(const QColor &color);

    // The least contrast between text and ground that reads well: the
    // ratio that WCAG 2 asks of normal text.
    static constexpr double LeastContrast = 4.5;
    static double Contrast(const QColor &a, const QColor &b);
    static QColor Readable(const QColor &color, const QColor &ground);

protected:
    void changeEvent(QEvent *event) override;

private:
    void ShowFontColor();

    QColor DesignedColor;
};
