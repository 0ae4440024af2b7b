/*
 * Builds one JSON text that describes a running program's state, using a streaming JsonWriter in
 * which every key must be followed by exactly one value. Helpers in the anonymous namespace write
 * single pieces: a control's properties, the current query record, a QJsonValue, and the event
 * log. stateReport writes the top-level members in a fixed order. With no program it writes empty
 * line and station strings, nulls for eight sections, and then the events. With a program it reads
 * the main form, the data form, the registered windows, the album and the scheduler, and it always
 * writes the events last.
 */
#include "probe/StateReport.h"

#include "album/Album.h"
#include "core/JsonWriter.h"
#include "forms/Program.h"
#include "hosts/recording/EventLog.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Any day type other than Holiday is reported as "weekday".
QString dayTypeName(calendar::DayType type)
{
    return type == calendar::DayType::Holiday ? QStringLiteral("holiday") : QStringLiteral("weekday");
}

// Writes the control as one object that holds only the properties named in its properties() mask.
// For example, a mask of Caption|Left gives {"caption":…,"left":…}.
void writeControl(JsonWriter& json, const Control& control)
{
    const Properties p = control.properties();
    json.beginObject();
    if (p & Property::Visible)
        json.member(QStringLiteral("visible"), control.visible());
    if (p & Property::Caption)
        json.member(QStringLiteral("caption"), control.caption());
    if (p & Property::Left)
        json.member(QStringLiteral("left"), control.left());
    if (p & Property::Top)
        json.member(QStringLiteral("top"), control.top());
    if (p & Property::Width)
        json.member(QStringLiteral("width"), control.width());
    if (p & Property::Height)
        json.member(QStringLiteral("height"), control.height());
    if (p & Property::Color)
        json.member(QStringLiteral("color"), control.color());
    if (p & Property::FontColor)
        json.member(QStringLiteral("fontColor"), control.fontColor());
    if (p & Property::OutlineColor)
        json.member(QStringLiteral("outlineColor"), control.outlineColor());
    if (p & Property::Tag)
        json.member(QStringLiteral("tag"), control.tag());
    if (p & Property::Enabled)
        json.member(QStringLiteral("enabled"), control.enabled());
    if (p & Property::Interval) {
        // Interval needs both the mask bit and a TimerControl; for any other control the bit
        // writes nothing.
        if (auto* timer = dynamic_cast<const TimerControl*>(&control))
            json.member(QStringLiteral("interval"), timer->interval());
    }
    if (p & Property::Hint)
        json.member(QStringLiteral("hint"), control.hint());
    if (p & Property::Checked)
        json.member(QStringLiteral("checked"), control.checked());
    // Combo-box items and selection, and the progress-bar position below, are written by control
    // type alone, whatever the mask holds.
    if (auto* combo = dynamic_cast<const ComboBoxControl*>(&control)) {
        json.key(QStringLiteral("items"));
        json.stringArray(combo->items());
        json.member(QStringLiteral("selected"), combo->itemIndex());
    }
    if (auto* progress = dynamic_cast<const ProgressBarControl*>(&control))
        json.member(QStringLiteral("position"), progress->position());
    json.endObject();
}

// Writes one key and object per control. Controls whose mask is empty produce no key at all. The
// key is prefix plus name, so prefix "W." and name "Edit1" give "W.Edit1".
void writeControls(JsonWriter& json, const ControlSet& set, const QString& prefix)
{
    for (const Control* control : set.controls()) {
        if (control->properties() == Properties())
            continue;
        json.key(prefix + control->name());
        writeControl(json, *control);
    }
}

void writeRow(JsonWriter& json, const Query& query)
{
    // A query that is closed or has no records becomes null instead of an object.
    if (!query.active() || query.isEmpty()) {
        json.null();
        return;
    }
    json.beginObject();
    for (const QString& field : query.fieldNames()) {
        const QVariant value = query.fieldValue(field);
        json.key(field);
        // Int and LongLong fields become JSON integers and null fields become null. Every other
        // type is written as its toString text, so doubles and dates come out as strings.
        if (value.isNull())
            json.null();
        else if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
            json.value(value.toLongLong());
        else
            json.value(value.toString());
    }
    json.endObject();
}

void writeValue(JsonWriter& json, const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        json.value(value.toBool());
        break;
    case QJsonValue::Double:
        // Numbers are written as 64-bit integers, so a fraction is cut off toward zero: 2.9
        // becomes 2.
        json.value(qint64(value.toDouble()));
        break;
    case QJsonValue::String:
        json.value(value.toString());
        break;
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        json.null();
        break;
    // Reached only for arrays and objects, which are serialized compactly and inserted unescaped
    // as raw text.
    default:
        json.raw(QString::fromUtf8(value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                                                   : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact)));
    }
}

void writeEvents(JsonWriter& json, const EventLog& log)
{
    json.key(QStringLiteral("events"));
    json.beginArray();
    // Each event object starts with "at" as a time of day and "kind", followed by the event's own
    // fields in the map's iteration order.
    for (const EventLog::Event& event : log.events()) {
        json.beginObject();
        json.member(QStringLiteral("at"), EventLog::timeOfDay(event.at));
        json.member(QStringLiteral("kind"), event.kind);
        for (auto it = event.fields.begin(); it != event.fields.end(); ++it) {
            json.key(it.key());
            writeValue(json, it.value());
        }
        json.endObject();
    }
    json.endArray();
}

}  // namespace

QString stateReport(Program* running, const EventLog& log)
{
    JsonWriter json;
    json.beginObject();
    // Without a program, line and station are empty strings and the sections listed below are
    // null, so a reader still finds those keys; the event log is still written.
    if (!running) {
        json.member(QStringLiteral("line"), QString());
        json.member(QStringLiteral("station"), QString());
        for (const char* member : {"row", "lists", "controls", "windows", "flags", "transfer", "album", "day"}) {
            json.key(QString::fromLatin1(member));
            json.null();
        }
        writeEvents(json, log);
        json.endObject();
        return json.text();
    }
    Program& program = *running;
    TMainForm1& main = *program.MainForm1;
    TDataForm1& data = *program.DataForm1;
    json.member(QStringLiteral("line"), main.currentLine);
    json.member(QStringLiteral("station"), main.currentStation);
    json.key(QStringLiteral("row"));
    writeRow(json, data.Query0);

    json.key(QStringLiteral("lists"));
    json.beginObject();
    // The outer loop runs over list kinds (1 working, 2 terminal, 3 passing) and the inner one
    // over slots, giving twelve keys in which all four slots' working lists come first.
    for (int list = 1; list <= 3; ++list) {
        for (int slot = 1; slot <= 4; ++slot) {
            const TDataForm1::SlotLists& lists = data.lists(slot);
            json.key(TDataForm1::memoName(slot, list));
            json.stringArray(list == 1 ? lists.working : list == 2 ? lists.terminal : lists.passing);
        }
    }
    json.endObject();

    // Every window of the program, as the program lists them: the main
    // window's controls by their bare names, the others' after their window's.
    const std::vector<RegisteredWindow>& windows = program.forms.windows.windows();
    json.key(QStringLiteral("controls"));
    json.beginObject();
    // Windows without a control set add nothing. The first entry is picked by address, not by
    // name.
    for (const RegisteredWindow& window : windows)
        if (const ControlSet* controls = window.controlSet())
            writeControls(json, *controls, &window == &windows.front() ? QString() : window.name + u'.');
    json.endObject();

    json.key(QStringLiteral("windows"));
    json.beginObject();
    for (const RegisteredWindow& window : windows) {
        // Only windows that have a report callback and currently exist get an entry. The callback
        // writes members into an object that is opened and closed here.
        if (!window.report || !window.exists())
            continue;
        json.key(window.name);
        json.beginObject();
        window.report(json);
        json.endObject();
    }
    json.endObject();

    json.key(QStringLiteral("flags"));
    json.beginObject();
    json.key(QStringLiteral("direction"));
    json.beginArray();
    // The direction and stop arrays have one entry per slotStates element, in that element's
    // order.
    for (const SlotState& slot : main.slotStates)
        json.value(slot.leftToRight);
    json.endArray();
    json.key(QStringLiteral("stop"));
    json.beginArray();
    for (const SlotState& slot : main.slotStates)
        json.value(slot.stops);
    json.endArray();
    json.key(QStringLiteral("doorStep"));
    json.beginArray();
    // Slots without a door strip are skipped, so array positions don't match slot numbers. If only
    // slots 2 and 3 have doors, index 0 is slot 2.
    for (int slot = 1; slot <= 4; ++slot) {
        if (main.slotControls(slot).doorStrip)  // the slots with doors
            json.value(main.slotState(slot).doorStep);
    }
    json.endArray();
    json.endObject();

    json.key(QStringLiteral("transfer"));
    json.beginObject();
    json.key(QStringLiteral("items"));
    // The transfer section mirrors MultiColComboBox1's items and selected index.
    json.stringArray(main.MultiColComboBox1.items());
    json.member(QStringLiteral("selected"), main.MultiColComboBox1.itemIndex());
    json.endObject();

    // The photo album shown: its folder and its listed files in the order shown.
    json.key(QStringLiteral("album"));
    json.beginObject();
    json.member(QStringLiteral("folder"), main.album->folder());
    json.key(QStringLiteral("files"));
    json.stringArray(main.album->fileNames());
    json.member(QStringLiteral("order"),
                main.album->sortOrder() == album::SortOrder::ByDate ? QStringLiteral("date") : QStringLiteral("name"));
    json.member(QStringLiteral("selected"), main.album->selectedFile());
    json.endObject();

    // The program's time and the timetable it ran on.
    {
        const Scheduler& scheduler = main.host().scheduler();
        const QDateTime now = main.programTime();
        json.key(QStringLiteral("day"));
        json.beginObject();
        json.member(QStringLiteral("date"), now.date().toString(Qt::ISODate));
        // Date and time are written separately, and the time keeps milliseconds.
        json.member(QStringLiteral("time"), now.time().toString(QStringLiteral("HH:mm:ss.zzz")));
        json.member(QStringLiteral("serviceDate"), main.serviceDate().toString(Qt::ISODate));
        json.member(QStringLiteral("serviceDayType"), dayTypeName(main.serviceDayType()));
        json.member(QStringLiteral("followsCalendar"), main.followsCalendar);
        json.member(QStringLiteral("dayType"), dayTypeName(main.timetableDay));
        // Only the database file's name is reported, without its directory.
        json.member(QStringLiteral("database"), QFileInfo(data.database.filePath()).fileName());
        json.member(QStringLiteral("zone"),
                    scheduler.clockZone() == ClockZone::Tokyo ? QStringLiteral("tokyo") : QStringLiteral("local"));
        json.member(QStringLiteral("shifted"), scheduler.shifted());
        json.endObject();
    }

    // The view scale the settings keep, in per cent (0: the desktop's);
    // the program draws its windows at it from its next start.
    json.key(QStringLiteral("view"));
    json.beginObject();
    json.member(QStringLiteral("scale"), main.viewScale);
    json.member(QStringLiteral("stored"), main.viewScaleStored);
    json.endObject();

    // The event log always comes last, as it does in the no-program branch.
    writeEvents(json, log);
    json.endObject();
    return json.text();
}
