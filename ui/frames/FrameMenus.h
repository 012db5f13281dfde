#pragma once
// Context-menu entries that carry the object they act on, and the entries the frames put into
// the shared popup menu for players, teams, stages, matches and match rows.

#include <QAction>
#include <functional>
#include <string>

#include "model/LText.h"

class QMenu;
class TItem;
class TKVTObject;
class TMatch;

// A context-menu entry with its object. OnClick receives the entry.
class TMyMenuItem : public QAction {
    Q_OBJECT
public:
    using TOnClick = std::function<void(TMyMenuItem&)>;

    // Caption as given; an empty OnClick makes an information entry without action.
    TMyMenuItem(const std::string& Caption, int ImageIndex, TOnClick OnClick, TKVTObject* Object,
                QObject* Parent);
    // Caption = the key translated with flags 2.
    static TMyMenuItem* CreateByKey(const std::string& LabelKey, int ImageIndex, TOnClick OnClick,
                                    TKVTObject* Object, QObject* Parent);
    // Caption = the label text translated with flags 2.
    static TMyMenuItem* CreateByText(const TLText& Text, int ImageIndex, TOnClick OnClick,
                                     TKVTObject* Object, QObject* Parent);

    TKVTObject* Object() const { return FObject; }
    int ImageIndex() const { return FImageIndex; }

private:
    TKVTObject* FObject; // not owned
    int FImageIndex;
};

// The one popup menu every context menu is filled into anew.
QMenu* SharedPopupMenu();
// Frees every entry (and submenu) of the menu.
void ClearPopupMenu(QMenu* Menu);
// Adds an entry to the menu; the menu owns it.
TMyMenuItem* AddMenuItem(QMenu* Menu, const std::string& Caption, int ImageIndex,
                         TMyMenuItem::TOnClick OnClick, TKVTObject* Object);
TMyMenuItem* AddMenuItemByKey(QMenu* Menu, const std::string& LabelKey, int ImageIndex,
                              TMyMenuItem::TOnClick OnClick, TKVTObject* Object);
void AddMenuSeparator(QMenu* Menu);

// The "delete" entry of a match: asks, then deletes the match from the list that holds it.
void DeleteMatch(TMatch* Match);

// The web search templates: "%s" stands for the percent-encoded full name.
extern const char* const GoogleSearchTemplate;
extern const char* const YandexSearchTemplate;
extern const char* const WikipediaRussianSearchTemplate;
// The address of a web search for the item's full name, the name percent-encoded.
std::string WebSearchUrl(const TItem& Item, const std::string& Template);
// The "capSearchTheWeb" submenu with its three searches.
void AddWebSearchMenu(QMenu* Menu, TItem* Item);
