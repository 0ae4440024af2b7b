// The photo album's handlers: the station move's step, the context menu,
// the strip's selection and the address link.

#include "album/Album.h"
#include "core/Host.h"
#include "core/LongTask.h"
#include "core/WebAddress.h"
#include "data/DataForm1.h"
#include "forms/InterfaceLanguage.h"
#include "forms/MainForm1.h"

#include <QFileInfo>

#include <memory>

namespace {

const char* const kAddTitle = QT_TRANSLATE_NOOP("Quorel", "写真の追加(複数のファイルを選択可)");
const char* const kAddFilters[] = {
    QT_TRANSLATE_NOOP("Quorel",
                      "すべての画像ﾌｧｲﾙ (*.bmp;*.jpg;*.jpeg;*.gif;*.tif;*.tiff;*.pcx;*.fpx;*.png) "
                      "(*.bmp *.jpg *.jpeg *.gif *.tif *.tiff *.pcx *.fpx *.png)"),
    QT_TRANSLATE_NOOP("Quorel", "すべてのﾌｧｲﾙ (*.*) (*)"),
};

}  // namespace

void TMainForm1::createAlbum()
{
    album = std::make_shared<album::Album>(album::AlbumPlace::forProgramFolder(programFolder));
}

void TMainForm1::refreshAlbumView()
{
    albumFolder = album->folder();
    IkThumb1.show(album->folder(), album->fileNames(), album->selectedFile());
}

void TMainForm1::showAlbum()
{
    album->showStation(currentLine, currentStation);
    refreshAlbumView();
}

void TMainForm1::P01Click()
{
    const QStringList files = m_host.dialogs().askOpenFiles(uiText(kAddTitle),
                                                            {uiText(kAddFilters[0]), uiText(kAddFilters[1])});
    if (files.isEmpty())
        return;
    // The copy runs off the GUI thread: a large picture must not stop the
    // trains and the clock. The folder is the one of the station shown now.
    const QString folder = album->prepareAdd();
    auto result = std::make_shared<album::AddResult>();
    startLongTask(
        m_host, uiText(QT_TRANSLATE_NOOP("Quorel", "写真を追加しています…")),
        [files, folder, result](const TaskProgress& progress) {
            *result = album::copyAllAsNew(files, folder, progress);
        },
        [this, result] {
            album->reload();
            refreshAlbumView();
            const QString report = addReport(*result);
            if (!report.isEmpty())
                m_host.dialogs().showMessage(report);
        });
}

QString TMainForm1::addReport(const album::AddResult& result)
{
    QStringList lines;
    for (const album::AddResult::Renamed& r : result.renamed)
        lines << uiText(QT_TRANSLATE_NOOP("Quorel", "「%1」と同じ名前の写真があるため、「%2」として追加しました。"))
                     .arg(QFileInfo(r.source).fileName(), r.name);
    for (const album::AddResult::Failed& f : result.failures) {
        const QString name = QFileInfo(f.source).fileName();
        switch (f.failure) {
        case album::CopyFailure::Unreadable:
            lines << uiText(QT_TRANSLATE_NOOP("Quorel", "「%1」を読めないため、追加しませんでした。")).arg(name);
            break;
        case album::CopyFailure::NameNotText:
            lines
                << uiText(
                       QT_TRANSLATE_NOOP(
                           "Quorel",
                           "「%1」は名前に使えない文字を含むため、追加しませんでした。名前を変えてから追加してください。"))
                       .arg(name);
            break;
        case album::CopyFailure::NotWritten:
            lines
                << uiText(
                       QT_TRANSLATE_NOOP(
                           "Quorel",
                           "「%1」を保存できなかったため、追加しませんでした(ディスクの空き不足など: %2)。アルバムの写真は元のままです。"))
                       .arg(name, f.why);
            break;
        case album::CopyFailure::Cancelled:
        case album::CopyFailure::None:
            break;
        }
    }
    if (result.cancelled)
        lines << uiText(QT_TRANSLATE_NOOP("Quorel", "写真の追加を取り消しました。"));
    return lines.join(u'\n');
}

QString TMainForm1::trashQuestion(const QString& fileName)
{
    return uiText(QT_TRANSLATE_NOOP("Quorel", "「%1」をごみ箱に移動しますか?")).arg(fileName);
}

void TMainForm1::P02Click()
{
    const QString selected = album->selectedFile();
    if (selected.isEmpty())
        return;
    // Declined or not, the view is reloaded: it shows the folder as it is
    // now, the selection cleared.
    if (m_host.dialogs().askYesNo(trashQuestion(selected)))
        album->trashSelected();
    else
        album->reload();
    refreshAlbumView();
}

void TMainForm1::P04_1Click()
{
    P04_1.setChecked(true);
    P04_2.setChecked(false);
    album->setSortOrder(album::SortOrder::ByName);
    refreshAlbumView();
}

void TMainForm1::P04_2Click()
{
    P04_1.setChecked(false);
    P04_2.setChecked(true);
    album->setSortOrder(album::SortOrder::ByDate);
    refreshAlbumView();
}

void TMainForm1::P06Click()
{
    // A station without pictures has no folder yet: nothing opens.
    const QString folder = album->folder();
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        m_host.shell().open(folder);
}

void TMainForm1::VIkThumb1SelectFile(const QString& folder, const QString& fileName)
{
    // Only a file of the album shown is opened: a report about another
    // folder (a strip not yet redrawn) or an unlisted name opens nothing.
    if (folder != album->folder() || !album->select(fileName)) {
        refreshAlbumView();
        return;
    }
    IkThumb1.show(album->folder(), album->fileNames(), album->selectedFile());
    m_host.shell().open(album->selectedPath());
}

void TMainForm1::IkThumb1SelectionChanged(const QString& fileName)
{
    album->select(fileName);
    IkThumb1.show(album->folder(), album->fileNames(), album->selectedFile());
}

void TMainForm1::SpeedButton1Click()
{
    Query& row = data().Query0;
    if (!row.active())
        return;
    const QString url = row.fieldAsString(QStringLiteral("URL1"));
    if (!url.isEmpty())
        openAddress(m_host, url, AddressKind::Web);
}
