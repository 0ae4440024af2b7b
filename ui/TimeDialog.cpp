/*
 * Lets the user pick a date and time for the program's clock, and whether that clock reads local
 * or Tokyo time. The fields open on the form's programTime, in the scheduler's clock zone.
 * Switching the zone converts the fields so they keep the same moment, and every date or time
 * change refreshes the service-day label. Apply or the real-clock button reads the choice, closes
 * the dialog and hands the choice to the main form through the dispatch; Cancel only rejects.
 */
#include "ui/TimeDialog.h"

#include "core/EventDispatch.h"
#include "forms/MainForm1.h"
#include "forms/TimeTexts.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

using timetext::text;

TimeDialog::TimeDialog(TMainForm1& form, EventDispatch& dispatch, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_form(form)
    , m_dispatch(dispatch)
{
    setWindowTitle(text(timetext::kDialogTitle));
    const QDateTime now = form.programTime();
    // Records which clock the fields are read on; zoneChosen compares the new choice against it
    // before converting.
    m_shownZone = form.host().scheduler().clockZone();

    m_date = new QDateEdit(now.date(), this);
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(text(timetext::kDateFormat));
    // The equinox formula holds to 2099.
    m_date->setDateRange(QDate(1949, 1, 1), QDate(2099, 12, 31));
    m_time = new QTimeEdit(now.time(), this);
    m_time->setDisplayFormat(text(timetext::kTimeFormat));
    m_serviceDay = new QLabel(this);
    auto* night = new QLabel(text(timetext::kNightNote), this);
    night->setEnabled(false);

    auto* fields = new QFormLayout;
    fields->addRow(text(timetext::kDate), m_date);
    fields->addRow(text(timetext::kTime), m_time);

    auto* clock = new QGroupBox(text(timetext::kClock), this);
    m_local = new QRadioButton(text(timetext::kLocalClock), clock);
    m_tokyo = new QRadioButton(text(timetext::kTokyoClock), clock);
    (m_shownZone == ClockZone::Tokyo ? m_tokyo : m_local)->setChecked(true);
    auto* zones = new QButtonGroup(this);
    zones->addButton(m_local);
    zones->addButton(m_tokyo);
    auto* clockLayout = new QVBoxLayout(clock);
    clockLayout->addWidget(m_local);
    clockLayout->addWidget(m_tokyo);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* apply = buttons->addButton(text(timetext::kApply), QDialogButtonBox::AcceptRole);
    QPushButton* real = buttons->addButton(text(timetext::kRealClock), QDialogButtonBox::ResetRole);
    buttons->addButton(text(timetext::kCancel), QDialogButtonBox::RejectRole);
    apply->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_serviceDay);
    layout->addWidget(night);
    layout->addWidget(clock);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_date, &QDateEdit::dateChanged, this, [this] { showServiceDay(); });
    connect(m_time, &QTimeEdit::timeChanged, this, [this] { showServiceDay(); });
    connect(zones, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool on) {
        // A switch toggles both radios, one off and one on; only the one turned on converts.
        if (on)
            zoneChosen();
    });
    connect(apply, &QPushButton::clicked, this, [this] {
        // The fields and the form are read before close(), so the delivered handler uses nothing
        // of the dialog, which may already be deleted by then.
        const QDate date = m_date->date();
        const QTime time = m_time->time();
        const ClockZone zone = chosenZone();
        TMainForm1& form = m_form;
        close();
        m_dispatch.deliver([&form, date, time, zone] { form.setProgramTime(date, time, zone); });
    });
    connect(real, &QPushButton::clicked, this, [this] {
        const ClockZone zone = chosenZone();
        TMainForm1& form = m_form;
        close();
        m_dispatch.deliver([&form, zone] { form.backToRealClock(zone); });
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    showServiceDay();
}

ClockZone TimeDialog::chosenZone() const
{
    return m_tokyo->isChecked() ? ClockZone::Tokyo : ClockZone::Local;
}

void TimeDialog::zoneChosen()
{
    // The moment in the fields stays the same, read on the other clock.
    const ClockZone zone = chosenZone();
    if (zone == m_shownZone)
        return;
    const QTimeZone from = m_shownZone == ClockZone::Tokyo ? tokyoTimeZone() : QTimeZone::systemTimeZone();
    const QTimeZone to = zone == ClockZone::Tokyo ? tokyoTimeZone() : QTimeZone::systemTimeZone();
    // For example, from Tokyo (UTC+9) to a UTC+1 system zone, 10:00 becomes 02:00 on the same day,
    // while 03:00 becomes 19:00 on the day before, so the date field changes too.
    const QDateTime moment = QDateTime(m_date->date(), m_time->time(), from).toTimeZone(to);
    m_shownZone = zone;
    // Each set emits its change signal, so the service-day label follows the converted values.
    m_date->setDate(moment.date());
    m_time->setTime(moment.time());
}

void TimeDialog::showServiceDay()
{
    // The label is derived from the fields as shown, whichever clock they are read on.
    m_serviceDay->setText(timetext::serviceDayText(m_date->date(), m_time->time()));
}
