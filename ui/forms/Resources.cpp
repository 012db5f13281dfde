#include "ui/forms/Resources.h"

#include <QFileDialog>
#include <QMenu>
#include <QPainter>

#include "ui/base/QtText.h"
#include "ui/forms/KVTForm.h"

namespace {

constexpr int IconSize = 16;

// The extension of the first pattern of a Qt name filter ("HTML document (*.htm *.html)" gives
// "htm"); empty when the pattern leaves the extension open ("*.*").
QString FilterExtension(const QString& NameFilter) {
    const qsizetype Open = NameFilter.lastIndexOf(QLatin1Char('('));
    const qsizetype Close = NameFilter.lastIndexOf(QLatin1Char(')'));
    if (Open < 0 || Close < Open)
        return QString();
    const QStringList Patterns =
        NameFilter.mid(Open + 1, Close - Open - 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (Patterns.isEmpty())
        return QString();
    const qsizetype Dot = Patterns.front().lastIndexOf(QLatin1Char('.'));
    const QString Extension = Dot < 0 ? QString() : Patterns.front().mid(Dot + 1);
    if (Extension.contains(QLatin1Char('*')) || Extension.contains(QLatin1Char('?')))
        return QString();
    return Extension;
}

// Qt adds one fixed suffix to a name typed without an extension; here the type the user chose
// decides it, so that "HTML document" and "standings" give an HTML page. A name that has an
// extension keeps it. The suffix is set on accepting, before the dialog asks about replacing a
// file, so the question names the file that will be written.
class TSaveFileDialog : public TPlacedDialog<QFileDialog> {
public:
    TSaveFileDialog(QWidget* Parent, QString DefaultExt)
        : TPlacedDialog<QFileDialog>(Parent), FDefaultExt(std::move(DefaultExt)) {}

    void accept() override {
        const QString Extension = FilterExtension(selectedNameFilter());
        setDefaultSuffix(Extension.isEmpty() ? FDefaultExt : Extension);
        TPlacedDialog<QFileDialog>::accept();
    }

private:
    QString FDefaultExt;
};

} // namespace

TImageList::TImageList(int Size, std::vector<QPixmap> Images)
    : FSize(Size), FImages(std::move(Images)) {}

QPixmap TImageList::Pixmap(int Index) const {
    if (Index < 0 || Index >= Count())
        return QPixmap();
    return FImages[static_cast<std::size_t>(Index)];
}

QIcon TImageList::Icon(int Index) const {
    const QPixmap P = Pixmap(Index);
    return P.isNull() ? QIcon() : QIcon(P);
}

void TImageList::Draw(QPainter& Painter, int X, int Y, int Index) const {
    const QPixmap P = Pixmap(Index);
    if (!P.isNull())
        Painter.drawPixmap(X, Y, P);
}

// ---------------------------------------------------------------------------------------------

QStringList FileDialogFilters(const std::string& Filter) {
    const QStringList Parts = ToQString(Filter).split(QLatin1Char('|'));
    QStringList Result;
    for (qsizetype I = 0; I + 1 < Parts.size(); I += 2) {
        QStringList Patterns = Parts[I + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& P : Patterns)
            P = P.trimmed();
        Result << QStringLiteral("%1 (%2)").arg(Parts[I].trimmed(), Patterns.join(' '));
    }
    return Result;
}

TSaveDialog::TSaveDialog(std::string Filter, QString DefaultExt, bool OverwritePrompt)
    : FFilter(std::move(Filter)), FDefaultExt(std::move(DefaultExt)),
      FOverwritePrompt(OverwritePrompt) {}

std::unique_ptr<QFileDialog> TSaveDialog::Build(QWidget* Parent) const {
    std::unique_ptr<QFileDialog> Dialog = std::make_unique<TSaveFileDialog>(Parent, FDefaultExt);
    Dialog->setAcceptMode(QFileDialog::AcceptSave);
    Dialog->setFileMode(QFileDialog::AnyFile);
    Dialog->setNameFilters(FileDialogFilters(FFilter));
    Dialog->setDefaultSuffix(FDefaultExt);
    Dialog->setOption(QFileDialog::DontConfirmOverwrite, !FOverwritePrompt);
    Dialog->setOption(QFileDialog::ReadOnly, false);
    if (!InitialDir.isEmpty())
        Dialog->setDirectory(InitialDir);
    if (!FileName.isEmpty())
        Dialog->selectFile(FileName);
    Dialog->setSizeGripEnabled(true);
    return Dialog;
}

bool TSaveDialog::Execute(QWidget* Parent) {
    const std::unique_ptr<QFileDialog> Dialog = Build(Parent);
    if (Dialog->exec() != QDialog::Accepted)
        return false;
    const QStringList Files = Dialog->selectedFiles();
    if (Files.isEmpty())
        return false;
    FileName = Files.front();
    return true;
}

// ---------------------------------------------------------------------------------------------

TdmResources::TdmResources()
    : ilIcons(IconSize, PaintIcons()), ilStages(IconSize, PaintStageIcons()),
      ilPictures(IconSize, PaintPictures()),
      sdSaveTable("Any file |*.*|Text file |*.txt|HTML document |*.htm;*.html", "txt", true),
      // Asking before a tournament file is replaced: New writes an empty tournament there.
      sdSaveTournament("KVT file|*.kvt", "kvt", true), FPopupMenu(std::make_unique<QMenu>()) {
    FPopupMenu->setObjectName("CommonPopupMenu");
}

TdmResources::~TdmResources() = default;
