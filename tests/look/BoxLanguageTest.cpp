// The boxes and widgets speak the language of the windows: Qt's own buttons
// (Japanese from the system's Qt translations, or Qt's English), the texts
// the program gives its progress and error boxes and the route map's buttons,
// switched at run time too.

#include "core/Failure.h"
#include "forms/InterfaceLanguage.h"
#include "forms/MapForm1.h"
#include "hosts/real/QtHost.h"
#include "support/Paths.h"
#include "support/ProgramHarness.h"
#include "ui/MapWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

TEST(InterfaceLanguage, TheBoxesButtonsFollowTheLanguageOfTheWindows)
{
    QTemporaryDir folder;
    InterfaceLanguage language(SettingsLocation::at(folder.filePath(QStringLiteral("I_Quorel.ini"))));
    const struct {
        InterfaceLanguageKind kind;
        const char* yes;
        const char* no;
        const char* cancel;
        const char* cancelling;
        const char* repeated;
    } cases[] = {
        {InterfaceLanguageKind::Japanese, "はい(&Y)", "いいえ(&N)", "キャンセル", "取り消しています…", "（3 回）"},
        {InterfaceLanguageKind::English, "&Yes", "&No", "Cancel", "Cancelling…", "(3 times)"},
        {InterfaceLanguageKind::Japanese, "はい(&Y)", "いいえ(&N)", "キャンセル", "取り消しています…", "（3 回）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cancel);
        language.choose(c.kind);
        QMessageBox box(QMessageBox::Question, QStringLiteral("Quorel"), QStringLiteral("?"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        EXPECT_EQ(box.button(QMessageBox::Yes)->text().toStdString(), c.yes);
        EXPECT_EQ(box.button(QMessageBox::No)->text().toStdString(), c.no);
        EXPECT_EQ(box.button(QMessageBox::Cancel)->text().toStdString(), c.cancel);
        // The key names and the reasons Qt words for a failure stay as they were.
        EXPECT_EQ(QKeySequence(Qt::Key_Left).toString(QKeySequence::NativeText).toStdString(), "Left");
        EXPECT_EQ(QCoreApplication::translate("QSQLiteResult", "Unable to execute statement").toStdString(),
                  "Unable to execute statement");

        // The album's copy: its progress box, cancelled.
        QWidget window;
        QtHost host;
        host.setMainWindow(&window);

        // A failure repeated before its box is closed: counted on the box, in
        // its language; a "%1" of the message's own stays as it is.
        const QString failure = QStringLiteral("Cannot read 100%1.bmp");
        for (int i = 0; i < 3; ++i)
            host.dispatch().deliver([&failure] { throw Failure(failure); }, QStringLiteral("Timer1"));
        // The box waits in a loop of its own: read and closed from there,
        // whenever it comes up.
        QString shown;
        QTimer reader;
        QObject::connect(&reader, &QTimer::timeout, [&shown] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                box->accept();
            }
        });
        reader.start(10);
        QDeadlineTimer deadline(5000);
        while (shown.isEmpty() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_EQ(shown.toStdString(),
                  (failure + QStringLiteral("\n\n") + QString::fromUtf8(c.repeated)).toStdString());

        host.startLongTask(
            QStringLiteral("copying"),
            [](const TaskProgress& progress) {
                while (progress(0, 1))
                    QThread::msleep(5);
            },
            [] {});
        auto* progress = window.findChild<QProgressDialog*>();
        ASSERT_NE(progress, nullptr);
        auto* cancel = progress->findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->text().toStdString(), c.cancel);
        cancel->click();
        EXPECT_EQ(progress->labelText().toStdString(), c.cancelling);
    }
}

TEST(InterfaceLanguage, TheRouteMapsButtonsFollowTheLanguageOfTheWindows)
{
    StationFixture fixture;
    for (const QString& item : {QStringLiteral("network.db"), QStringLiteral("Train")})
        QFile::link(QDir(programFolder()).filePath(item), fixture.path(item));
    ProgramHarness program(fixture);
    program.start(QStringLiteral("銀座線"), QStringLiteral("表参道"), QTime(12, 0, 30));
    InterfaceLanguage& language = *program.program->language;
    language.choose(InterfaceLanguageKind::Japanese);
    MapWindow map(*program.program);
    const auto texts = [&map] {
        QStringList list;
        for (const QAbstractButton* button : map.findChildren<QAbstractButton*>())
            list << button->text();
        return list;
    };
    // A train's list, open while the language changes.
    TMapForm1& form = *program.program->MapForm1;
    program.host->dispatch().deliver([&] { form.TrainsCheckClick(true); });
    ASSERT_FALSE(form.shownTrains().empty());
    program.host->dispatch().deliver([&] { form.trainMouseDown(0); });
    map.refresh();
    const auto title = [&map] {
        QStringList list;
        for (const QLabel* label : map.findChildren<QLabel*>())
            if (label->isVisibleTo(&map) && label->text().contains(u'('))
                list << label->text();
        return list.join(u' ');
    };
    const struct {
        InterfaceLanguageKind kind;
        const char* trains;
        const char* move;
        const char* bound;
    } cases[] = {
        {InterfaceLanguageKind::Japanese, "列車を表示", "次の駅へ移動", "行 ("},
        {InterfaceLanguageKind::English, "Show trains", "Go to its next station", " for "},
        {InterfaceLanguageKind::Japanese, "列車を表示", "次の駅へ移動", "行 ("},
    };
    for (const auto& c : cases) {
        language.choose(c.kind);
        QCoreApplication::sendPostedEvents();  // the change of language comes as an event
        EXPECT_TRUE(texts().contains(c.trains)) << texts().join(", ").toStdString();
        EXPECT_TRUE(texts().contains(c.move)) << texts().join(", ").toStdString();
        EXPECT_TRUE(title().contains(QString::fromUtf8(c.bound))) << title().toStdString();
    }
    language.choose(std::nullopt);
}
