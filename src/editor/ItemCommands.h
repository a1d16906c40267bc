#pragma once

#include "editor/EditHistory.h"
#include "editor/MainData.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <optional>

// The edits of the item catalogue and its trade tables as commands for
// TEditHistory::Push. Items are named by identificator: a delete frees the
// record and its undo makes another. After undo and redo the item touched
// is the current one, a filter that hides it cleared. What changed is told
// by the goods source (the item's field, its rows).
class TItemCommand : public TEditCommand
{
public:
    // The items a step changed (identificators): the item of an item
    // command, those of the item commands a macro holds.
    static QStringList ItemsOf(const QUndoCommand *AStep);

protected:
    TItemCommand(TMainData &AData, const QString &AIdentificator);
    void Focus() override;
    TGoodsInfo *Item() const;
    const QString &Identificator() const { return FIdentificator; }
    void SetIdentificator(const QString &AIdentificator) { FIdentificator = AIdentificator; }

private:
    QString FIdentificator;
};

// A new empty item (see TItemEdits::AddItem: a name refused raises). Undo
// deletes it; redo puts it back at the end of the catalogue, listed
// whatever the filter, as the add did.
class TAddItemCommand : public TItemCommand
{
public:
    TAddItemCommand(TMainData &AData, const QString &AIdentificator);

protected:
    void Redo() override;
    void Undo() override;
    // Makes the item, the first time; null when nothing was made.
    virtual TGoodsInfo *Make();

private:
    TDeletedProduct FDeleted;
};

// A copy of the current item under AIdentificator (see
// TItemEdits::DuplicateItem).
class TDuplicateItemCommand : public TAddItemCommand
{
public:
    TDuplicateItemCommand(TMainData &AData, const QString &AIdentificator);
    bool Changes() const override;

protected:
    TGoodsInfo *Make() override;

private:
    QString FSource;
};

// Deletes the current item; undo puts it back with its trade columns and
// texts.
class TDeleteItemCommand : public TItemCommand
{
public:
    explicit TDeleteItemCommand(TMainData &AData);
    bool Changes() const override;

protected:
    void Redo() override;
    void Undo() override;

private:
    TDeletedProduct FDeleted;
};

// Sets field AField of the current item through the goods source. A value
// that changes nothing a save writes is no step; edits of one field of one
// item that follow each other are one (a name typed).
class TSetItemFieldCommand : public TItemCommand
{
public:
    TSetItemFieldCommand(TMainData &AData, const QString &AField, const QVariant &AValue);
    QString Check() override;
    bool Changes() const override;
    int id() const override { return miItemField; }
    bool mergeWith(const QUndoCommand *AOther) override;

    // What the edit changes: the field's value, or for the texts the
    // locale's own entry (a text read from the default texts stays theirs).
    struct TState {
        QVariant Value;
        std::optional<QString> Text;
        bool operator==(const TState &) const = default;
    };

protected:
    void Redo() override;
    void Undo() override;

private:
    void Set(const TState &AState);
    QString FField;
    QVariant FValue;
    TState FBefore, FAfter;
};

// A trade flag of the current item: the item's column of both trade tables
// is what undo puts back.
class TTradeCommand : public TItemCommand
{
public:
    struct TColumn {
        QVector<QVector<bool>> Fractions; // [faction][ideology]
        QVector<bool> Traders;
        bool operator==(const TColumn &) const = default;
    };

protected:
    explicit TTradeCommand(TMainData &AData);
    void Redo() override;
    void Undo() override;
    // Sets the flag of the current item, the first time.
    virtual void Make() = 0;

private:
    void Set(const TColumn &AColumn);
    TColumn FBefore, FAfter;
};

// Whether faction AFraction under ideology AIdeology (-1: under each of its
// ideologies) may trade the current item (see TItemEdits::SetFractionTrade).
class TSetFractionTradeCommand : public TTradeCommand
{
public:
    TSetFractionTradeCommand(TMainData &AData, int AFraction, int AIdeology, bool AValue);
    bool Changes() const override;

protected:
    void Make() override;

private:
    int FFraction, FIdeology;
    bool FValue;
};

// Whether trader ATrader sells the current item (see TItemEdits::SetTraderTrade).
class TSetTraderTradeCommand : public TTradeCommand
{
public:
    TSetTraderTradeCommand(TMainData &AData, int ATrader, bool AValue);
    bool Changes() const override;

protected:
    void Make() override;

private:
    int FTrader;
    bool FValue;
};

// One edit of each of AItems (identificators) as one step named AText:
// AMake makes the command for the current item, each item being made
// current in turn. Every command is checked before the first is made, so a
// refusal for one item changes nothing; its reason is returned. The item
// current before is current after, when it is still there.
QString PushForItems(TMainData &AData, const QStringList &AItems, const QString &AText,
                     const std::function<TEditCommand *()> &AMake);
