/*
 * Builds context-menu entries that carry the object they act on, and fills the shared popup menu.
 * Each entry with a click handler calls it through Guarded and passes the entry itself, so the
 * handler reads its target back through Object(). The web search submenu builds one such entry per
 * template; each copies its template and turns the item's full name into a search address when
 * clicked.
 */
#include "ui/frames/FrameMenus.h"

#include <QByteArray>
#include <QMenu>
#include <QUrl>

#include "model/Items.h"
#include "model/Match.h"
#include "model/TextManager.h"
#include "model/UiServices.h"
#include "ui/base/Guarded.h"
#include "ui/base/QtText.h"
#include "ui/forms/Resources.h"

void DeleteMatch(TMatch* Match) {
    TMatchList* List = Match ? Match->Owner() : nullptr;
    // A null match, or one held by no list, leaves nothing to delete.
    if (!List)
        return;
    const int Index = List->IndexOf(Match);
    // A match no longer found in its list gives -1 and is ignored.
    if (Index >= 0)
        List->DeleteWithConfirmation(Index);
}

TMyMenuItem::TMyMenuItem(const std::string& Caption, int ImageIndex, TOnClick OnClick,
                         TKVTObject* Object, QObject* Parent)
    : QAction(ToQString(Caption), Parent), FObject(Object), FImageIndex(ImageIndex) {
    // A negative image index means an entry without an icon.
    if (ImageIndex >= 0)
        setIcon(dmResources().ilIcons.Icon(ImageIndex));
    if (!OnClick) {
        // An information entry: it shows a value and does nothing.
        return;
    }
    connect(this, &QAction::triggered, this,
            [this, OnClick = std::move(OnClick)] { Guarded(nullptr, [&] { OnClick(*this); }); });
}

TMyMenuItem* TMyMenuItem::CreateByKey(const std::string& LabelKey, int ImageIndex,
                                      TOnClick OnClick, TKVTObject* Object, QObject* Parent) {
    return new TMyMenuItem(TranslateKey(LabelKey, tfShowKeyIfEmpty), ImageIndex,
                           std::move(OnClick), Object, Parent);
}

TMyMenuItem* TMyMenuItem::CreateByText(const TLText& Text, int ImageIndex, TOnClick OnClick,
                                       TKVTObject* Object, QObject* Parent) {
    return new TMyMenuItem(TranslateLText(Text, tfShowKeyIfEmpty), ImageIndex, std::move(OnClick),
                           Object, Parent);
}

QMenu* SharedPopupMenu() {
    return dmResources().CommonPopupMenu();
}

void ClearPopupMenu(QMenu* Menu) {
    // Submenus are children of the menu but not deleted by clear(); the entries it owns are.
    QList<QMenu*> Submenus;
    for (QAction* Action : Menu->actions())
        if (QMenu* Sub = Action->menu<QMenu*>(); Sub && Sub->parent() == Menu)
            Submenus.push_back(Sub);
    Menu->clear();
    for (QMenu* Sub : Submenus)
        Sub->deleteLater();
}

TMyMenuItem* AddMenuItem(QMenu* Menu, const std::string& Caption, int ImageIndex,
                         TMyMenuItem::TOnClick OnClick, TKVTObject* Object) {
    auto* Item = new TMyMenuItem(Caption, ImageIndex, std::move(OnClick), Object, Menu);
    Menu->addAction(Item);
    return Item;
}

TMyMenuItem* AddMenuItemByKey(QMenu* Menu, const std::string& LabelKey, int ImageIndex,
                              TMyMenuItem::TOnClick OnClick, TKVTObject* Object) {
    auto* Item = TMyMenuItem::CreateByKey(LabelKey, ImageIndex, std::move(OnClick), Object, Menu);
    Menu->addAction(Item);
    return Item;
}

void AddMenuSeparator(QMenu* Menu) {
    Menu->addSeparator();
}

const char* const GoogleSearchTemplate = "https://www.google.com/search?q=%s";
const char* const YandexSearchTemplate = "https://yandex.ru/yandsearch?text=%s";
const char* const WikipediaRussianSearchTemplate = "https://ru.wikipedia.org/find-ru/%s";

std::string WebSearchUrl(const TItem& Item, const std::string& Template) {
    // Browsers expect the query in UTF-8; the name's own bytes are the code page's.
    const QByteArray Name = QUrl::toPercentEncoding(ToQString(Item.GetFullName()));
    std::string Result;
    for (std::size_t I = 0; I < Template.size(); ++I) {
        // Each "%s" is replaced by the encoded name, and any other character is copied, a lone "%"
        // included; e.g. the template "x?q=%s" and the name "A B" give "x?q=A%20B".
        if (Template[I] == '%' && I + 1 < Template.size() && Template[I + 1] == 's') {
            Result += Name.toStdString();
            ++I;
            continue;
        }
        Result += Template[I];
    }
    return Result;
}

void AddWebSearchMenu(QMenu* Menu, TItem* Item) {
    QMenu* Sub = new QMenu(ToQString(TranslateKey("capSearchTheWeb", tfShowKeyIfEmpty)), Menu);
    Menu->addMenu(Sub);
    struct TSearch {
        const char* Key;
        const char* Template;
    };
    const TSearch Searches[] = {{"capSearchGoogle", GoogleSearchTemplate},
                                {"capSearchYandex", YandexSearchTemplate},
                                {"capSearchWikipediaRussian", WikipediaRussianSearchTemplate}};
    for (const TSearch& S : Searches) {
        // Copied into a string so each entry's handler holds its template by value.
        const std::string Template = S.Template;
        AddMenuItemByKey(
            Sub, S.Key, -1,
            [Template](TMyMenuItem& I) {
                // The entry's object is the item given to AddWebSearchMenu, cast back from
                // TKVTObject.
                UiServices().OpenURL(WebSearchUrl(*static_cast<TItem*>(I.Object()), Template));
            },
            Item);
    }
}
