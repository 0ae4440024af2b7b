#pragma once
// The time dialog (時刻を指定…): a date and a time of day for the program's
// clock, or back to the real clock, and whose clock it keeps. It shows the
// program's time when it opens and forwards the user's choice to the main
// form's handlers; the texts are the core's (forms/TimeTexts.h).

#include "core/Scheduler.h"

#include <QDialog>

class EventDispatch;
class QDateEdit;
class QLabel;
class QRadioButton;
class QTimeEdit;
class TMainForm1;

class TimeDialog : public QDialog {
public:
    TimeDialog(TMainForm1& form, EventDispatch& dispatch, QWidget* parent);

private:
    ClockZone chosenZone() const;
    void zoneChosen();
    void showServiceDay();

    TMainForm1& m_form;
    EventDispatch& m_dispatch;
    QDateEdit* m_date = nullptr;
    QTimeEdit* m_time = nullptr;
    QLabel* m_serviceDay = nullptr;
    QRadioButton* m_local = nullptr;
    QRadioButton* m_tokyo = nullptr;
    ClockZone m_shownZone = ClockZone::Local;
};
