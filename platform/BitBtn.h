#pragma once

#include <QPushButton>

// A button of a stock kind, which gives it that kind's glyph beside its
// caption.
class TBitBtn : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(TBitBtnKind Kind READ Kind WRITE setKind)

public:
    enum TBitBtnKind { bkCustom, bkClose, bkRetry };
    Q_ENUM(TBitBtnKind)

    explicit TBitBtn(QWidget *parent = nullptr);

    TBitBtnKind Kind() const { return ButtonKind; }
    void setKind(TBitBtnKind kind);

private:
    TBitBtnKind ButtonKind = bkCustom;
};
