// The boxes and widgets speak the language of the windows: Qt's own buttons
// (Japanese from the system's Qt translations, or Qt's English), the texts
// the program gives its progress box and the route map's buttons,
// switched at run time too.

#include "forms/InterfaceLanguage.h"
#include "hosts/real/QtHost.h"
#include "support/Paths.h"
#include "support/ProgramHarness.h"
#include "ui/MapWindow.h"

#include <QCheckBox>
#include <QDir>
#include <QKeySequence>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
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
    } cases[] = {
        {InterfaceLanguageKind::Japanese, "はい(&Y)", "いいえ(&N)", "キャンセル", "取り消しています…"},
        {InterfaceLanguageKind::English, "&Yes", "&No", "Cancel", "Cancelling…"},
        {InterfaceLanguageKind::Japanese, "はい(&Y)", "いいえ(&N)", "キャンセル", "取り消しています…"},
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
    const struct {
        InterfaceLanguageKind kind;
        const char* trains;
        const char* move;
    } cases[] = {
        {InterfaceLanguageKind::Japanese, "列車を表示", "次の駅へ移動"},
        {InterfaceLanguageKind::English, "Show trains", "Go to its next station"},
        {InterfaceLanguageKind::Japanese, "列車を表示", "次の駅へ移動"},
    };
    for (const auto& c : cases) {
        language.choose(c.kind);
        QCoreApplication::sendPostedEvents();  // the change of language comes as an event
        EXPECT_TRUE(texts().contains(c.trains)) << texts().join(", ").toStdString();
        EXPECT_TRUE(texts().contains(c.move)) << texts().join(", ").toStdString();
    }
    language.choose(std::nullopt);
}
