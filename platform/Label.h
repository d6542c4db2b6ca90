#pragma once

#include <QColor>
#include <QLabel>

// A label as the desktop it comes from has it:
// - sized to its text (AutoSize), its top-left corner kept, so that a font
//   wider than the one it was laid out with, or a screen's scaling, never
//   cuts its text off, whatever changes its text, font or style;
// - its text in a colour of its own, FontColor, as long as that colour can
//   be read on the window's colour. On a palette where it cannot, such as
//   dark red on a dark window, the text takes the nearest colour of the
//   same hue that can.
class TLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QColor FontColor READ FontColor WRITE setFontColor)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE setAutoSize)

public:
    explicit TLabel(QWidget *parent = nullptr);

    bool AutoSize() const { return Sized; }
    void setAutoSize(bool autoSize);

    QColor FontColor() const { return DesignedColor; }
    void setFontColor(const QColor &color);

    // The least contrast between text and ground that reads well: the
    // ratio that WCAG 2 asks of normal text.
    static constexpr double LeastContrast = 4.5;
    static double Contrast(const QColor &a, const QColor &b);
    static QColor Readable(const QColor &color, const QColor &ground);

protected:
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ShowFontColor();
    void FitText();

    QColor DesignedColor;
    bool Sized = true;
};
