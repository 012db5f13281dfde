#pragma once
// One list editor for records of address, name and comment, used for the links of the main
// window's link bar and for a tournament's sources, with an entry editor of each kind: a link
// needs an address and a name, a source only a name and may take its address from a link.

#include <functional>
#include <memory>

#include "model/UserStats.h"
#include "ui/forms/KVTForm.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class TfrmEditMediaSource : public TKVTForm {
    Q_OBJECT
public:
    // Fills the fields from Source and runs the dialog; the modal result.
    int ShowModal(bool IsNew, const TMediaSource& Source);
    // The loading step of ShowModal.
    void Prepare(bool IsNew, const TMediaSource& Source);
    // The address trimmed, name and comment as typed.
    void GetSource(TMediaSource& Source) const;

    QComboBox* cbxURL;
    QLineEdit* edName;
    QLineEdit* edComment;
    QPushButton* btOK;
    QPushButton* btCancel;

protected:
    explicit TfrmEditMediaSource(QWidget* Owner);
    virtual const char* GetCaption(bool IsNew) const = 0;
    // Whether the fields make an entry of this kind.
    virtual bool CanConfirm() const = 0;
    // Runs on every change of a field: OK follows CanConfirm.
    virtual void SourceChanged();
};

class TfrmEditLink : public TfrmEditMediaSource {
    Q_OBJECT
public:
    explicit TfrmEditLink(QWidget* Owner = nullptr);

protected:
    const char* GetCaption(bool IsNew) const override;
    bool CanConfirm() const override;
};

class TfrmEditSource : public TfrmEditMediaSource {
    Q_OBJECT
public:
    // Links: the link bar's links, whose addresses the address box offers.
    explicit TfrmEditSource(const TLinkList& Links, QWidget* Owner = nullptr);

protected:
    const char* GetCaption(bool IsNew) const override;
    bool CanConfirm() const override;

private:
    // A link chosen from the address box gives its name and comment too.
    void LinkChosen(int Index);

    const TLinkList& FLinks;
};

using TMediaSourceEditorFactory = std::function<std::unique_ptr<TfrmEditMediaSource>(QWidget*)>;

class TfrmMediaSourceList : public TKVTForm {
    Q_OBJECT
public:
    explicit TfrmMediaSourceList(QWidget* Owner = nullptr);

    // Edits Sources in place with the editors the factory makes; the modal result.
    int ShowModal(const char* CaptionKey, TMediaSourceList& Sources,
                  TMediaSourceEditorFactory EditorFactory);
    // The loading step of ShowModal.
    void Prepare(const char* CaptionKey, TMediaSourceList& Sources,
                 TMediaSourceEditorFactory EditorFactory);
    void btEditClick();
    void btAddClick();
    void btDeleteClick();

    QListWidget* lbxSources;
    QPushButton* btOK;
    QPushButton* btEdit;
    QPushButton* btAdd;
    QPushButton* btDelete;

private:
    void Refill();

    TMediaSourceList* FSources = nullptr;
    TMediaSourceEditorFactory FEditorFactory;
};

// The list dialogs over Owner (the active window when null); true when the list changed. The
// caller stores the list.
bool EditLinkList(TLinkList& Links, QWidget* Owner = nullptr);
bool EditSourceList(TMediaSourceList& Sources, const TLinkList& Links, QWidget* Owner = nullptr);
