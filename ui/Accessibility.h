#pragma once
// What assistive technology (a screen reader) learns of the windows: every
// control a user can press is a named button with a description (its hint),
// the main window's name says the station shown, and a station move or a
// train's arrival is told as a live region tells a change.

#include "ui/ControlView.h"

class QWidget;

// Registers the accessible interface of the controls' views; once, after
// the application object exists.
void installAccessibility();

// The accessible name and description of a control's view, from its state
// (called by the view at every change); a change of the station's name
// plate renames the main window and is told.
void describeForAccessibility(ControlView& view);

// A text that is never drawn: each change is told to assistive technology.
class LiveTextView : public ControlView {
public:
    LiveTextView(Control& control, EventDispatch& dispatch, QWidget* parent);
    void sync() override;

private:
    QString m_told;
};

// Tells assistive technology a change of text on a widget (a polite notice).
void tellAssistiveTechnology(QWidget& widget, const QString& text);
