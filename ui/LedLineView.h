#pragma once
// A line of a station's information board: lit amber letters on black. A
// text wider than the line runs from right to left, round and round, as the
// boards' running text does; a text that fits stands still.

#include "ui/ControlView.h"

#include <QTimer>

class LedLineView : public ControlView {
public:
    LedLineView(Control& control, EventDispatch& dispatch, QWidget* parent);
    void sync() override;

    // Pixels the text moves per step, and the step's period.
    static constexpr int kStep = 1;
    static constexpr int kStepMsecs = 25;
    int offset() const { return m_offset; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void step();
    QFont lineFont() const;

    QTimer m_run;
    QString m_text;
    int m_textWidth = 0;
    int m_offset = 0;
};
