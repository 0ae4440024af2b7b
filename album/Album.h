#pragma once
// The photo album of the station shown: the picture files of its folder in
// the chosen order, the selection, and the changes the context menu makes
// (add, delete to the trash). No widgets: the strip draws what this holds.

#include "album/AlbumFolder.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace album {

// The listed file types, as the view's setting names them.
inline const QString kListedTypes = QStringLiteral("BMP;JPG;TIF;PCX;FPX;PNG;GIF");

// True for a file name of a listed type (case-insensitive; .jpeg and .tiff too).
bool isListedPicture(const QString& fileName);

enum class SortOrder { ByName, ByDate };

struct AlbumEntry {
    QString fileName;
    QDateTime modified;
    qint64 size = 0;

    bool operator==(const AlbumEntry&) const = default;
};

// Why one picture was not added.
enum class CopyFailure { None, Unreadable, NameNotText, NotWritten, Cancelled };

struct CopyResult {
    QString name;  // the name the copy took in the album
    CopyFailure failure = CopyFailure::None;
    QString why;  // the system's reason, when it gave one
};

// Told the bytes copied so far of one file; false cancels the copy.
using CopyProgress = std::function<bool(qint64 done, qint64 total)>;

struct AddResult {
    struct Renamed {
        QString source;
        QString name;  // the free name the copy took
    };
    struct Failed {
        QString source;
        CopyFailure failure;
        QString why;
    };
    int copied = 0;
    QStringList skipped;  // sources that could not be copied
    QList<Renamed> renamed;
    QList<Failed> failures;
    bool cancelled = false;
};

enum class TrashResult { NothingSelected, Trashed, Failed };

class Album {
public:
    explicit Album(AlbumPlace place);

    // The station move's step: point at the station's album and reload.
    void showStation(const QString& line, const QString& station);

    // Reads the folder again in the current order; clears the selection.
    void reload();

    // Sets the order (kept for every station until the program ends) and reloads.
    void setSortOrder(SortOrder order);
    SortOrder sortOrder() const { return m_order; }

    QString folder() const { return m_folders.read; }  // the folder shown
    const AlbumFolders& folders() const { return m_folders; }
    const QList<AlbumEntry>& entries() const { return m_entries; }
    QStringList fileNames() const;

    // The selection: a listed file name or nothing.
    bool select(const QString& fileName);
    QString selectedFile() const { return m_selected; }
    QString selectedPath() const;

    // Copies the files into the album (folders made as needed), then
    // reloads. Nothing in the album is ever replaced: a picture whose name
    // is taken (by a file or a link) is added under the first free name,
    // "photo (2).jpg"; a failed or cancelled copy leaves no trace.
    AddResult add(const QStringList& sourcePaths, const CopyProgress& progress = {});
    // add() in two steps, for a copy off the GUI thread: the folder the
    // copies go to (made, and the user's copy started, as needed; empty when
    // none can be made), then copyAllAsNew, then reload().
    QString prepareAdd();

    // Moves the selected file to the desktop trash, then reloads. Asking
    // the user first is the caller's business.
    TrashResult trashSelected();

private:
    bool prepareWriteFolder();

    AlbumPlace m_place;
    QString m_line;
    QString m_station;
    bool m_shown = false;  // no station until the first move
    AlbumFolders m_folders;
    SortOrder m_order = SortOrder::ByName;
    QList<AlbumEntry> m_entries;
    QString m_selected;
};

// The listed pictures of a folder in the given order (none for a missing folder).
QList<AlbumEntry> listPictures(const QString& folder, SortOrder order);

// Bytes read and written at a time by a copy.
constexpr qint64 kCopyChunk = 1 << 20;

// The n-th name tried for fileName: itself, then "stem (2).ext", "stem (3).ext", ...
QString freeNameCandidate(const QString& fileName, int n);

// Copies source into folder as a new file: under its own name, or the first
// free candidate when that is taken. The copy is checked whole before it
// gets its name, keeps the source's modification time and never writes
// through a link. A source that is already that folder's file is left as it is.
CopyResult copyAsNew(const QString& source, const QString& folder, const CopyProgress& progress = {});

// copyAsNew for each source in order into folder (empty: none can be
// made); progress counts the bytes of all of them. Touches no album state,
// so it may run on any thread.
AddResult copyAllAsNew(const QStringList& sourcePaths, const QString& folder, const CopyProgress& progress = {});

// QFile::moveToTrash, with the user's data folder made first: without it Qt
// makes its trash in the current folder.
bool moveToTrash(const QString& path);

}  // namespace album
