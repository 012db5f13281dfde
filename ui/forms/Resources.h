#pragma once
// The resources every window shares: the icon lists indexed by the image numbers of the model
// objects, statistics and actions, the save dialogs and the one context menu.

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "ui/base/LazySingleton.h"

class QFileDialog;
class QMenu;
class QPainter;
class QWidget;

// Equal-sized images by number; a number without an image gives a null pixmap and draws
// nothing, so a model object without an icon simply shows none.
class TImageList {
public:
    TImageList(int Size, std::vector<QPixmap> Images);

    int Count() const { return static_cast<int>(FImages.size()); }
    int Width() const { return FSize; }
    int Height() const { return FSize; }
    QPixmap Pixmap(int Index) const;
    QIcon Icon(int Index) const;
    void Draw(QPainter& Painter, int X, int Y, int Index) const;

private:
    int FSize;
    std::vector<QPixmap> FImages;
};

// The Qt name filters of a filter text of name and pattern pairs separated by "|", several
// patterns of one name separated by ";".
QStringList FileDialogFilters(const std::string& Filter);

class TSaveDialog {
public:
    TSaveDialog(std::string Filter, QString DefaultExt, bool OverwritePrompt);

    const std::string& Filter() const { return FFilter; }
    const QString& DefaultExt() const { return FDefaultExt; }
    bool OverwritePrompt() const { return FOverwritePrompt; }

    QString InitialDir;
    QString FileName;

    // The dialog as Execute runs it. A name typed without an extension gets the one of the
    // chosen type's first pattern, or DefaultExt when that pattern leaves it open.
    std::unique_ptr<QFileDialog> Build(QWidget* Parent) const;
    // True when the user chose a file; FileName holds it then.
    bool Execute(QWidget* Parent);

private:
    std::string FFilter;
    QString FDefaultExt;
    bool FOverwritePrompt;
};

class TdmResources : public TLazySingleton<TdmResources> {
public:
    TdmResources();
    ~TdmResources();

    // Icons of menus, toolbars, trees, grids and the status bar.
    const TImageList ilIcons;
    // The stage kinds 0 to 4, then the same selected.
    const TImageList ilStages;
    // Picture 0 is the date picker's button glyph, picture 1 the table toolbar's save button.
    const TImageList ilPictures;

    // Tables saved as text or HTML.
    TSaveDialog sdSaveTable;
    // Tournament files for New and Save As.
    TSaveDialog sdSaveTournament;

    // Filled anew for every right click.
    QMenu* CommonPopupMenu() const { return FPopupMenu.get(); }

private:
    std::unique_ptr<QMenu> FPopupMenu;
};

// The program's resources: made at start-up, or on first use, and freed with the application.
inline TdmResources& dmResources() {
    return TdmResources::Instance();
}

// The painted image sets, also for a contact sheet.
std::vector<QPixmap> PaintIcons();
std::vector<QPixmap> PaintStageIcons();
std::vector<QPixmap> PaintPictures();
