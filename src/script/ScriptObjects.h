/*
 * Declares the objects a script's JavaScript engine sees for the open scenario: the `scenario`
 * root, a wrapper for each zone and each item, a zone's level sets, `velmora` with its arguments
 * and registered actions, and the native writer behind console output. Every wrapper holds a
 * reference to one shared TScriptContext and only a zone number or an item identificator, never a
 * copy of the data, and reaches the document through the context's Data. Properties are typed
 * QJSValue so that whatever a script assigns arrives in C++. There the context's Integer and
 * String helpers turn wrong values into JavaScript type errors, and Push turns each edit into an
 * edit command. The context must outlive every wrapper, since each one keeps a reference to it.
 */
#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QJSValue>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>

class QJSEngine;
class TBindSourceAdapter;
class TEditCommand;
class TGoodsInfo;
class TMainData;
class TZoneData;
class TZoneInfo;

// What the wrappers share within one engine: the document, the engine to
// throw into and the busy call.
struct TScriptContext {
    // The document every wrapper reads and edits; it is held by reference, so it must outlive the
    // context and every wrapper made from it.
    TMainData &Data;
    QJSEngine &Engine;
    // Set by the runner to forward to its own OnBusy, and called from Touch.
    std::function<void()> OnBusy;
    // Restarted by the runner at the start of each run, so a run's first busy call is timed from
    // that run's start and not from an earlier run.
    QElapsedTimer SinceBusy;
    // The wrappers made so far, kept for the engine's life: a script that
    // walks the zones again does not make them again.
    QHash<int, QJSValue> Zones;
    // An item's wrapper is found by its lower-cased identificator, so asking for "Gun" and for
    // "gun" gives the same wrapper.
    QHash<QString, QJSValue> Items; // by lower-case identificator

    // Returns the stored wrapper for AZone, or makes one and keeps it in Zones; Item does the same
    // with Items.
    QJSValue Zone(int AZone);
    QJSValue Item(const QString &AIdentificator);

    // Throws a JavaScript error (or type error) with AMessage; returns false.
    bool Fail(const QString &AMessage, bool ATypeError = false);
    // Pushes the command; a refusal or an exception becomes a JavaScript
    // error. True when it went through.
    bool Push(TEditCommand *ACommand);
    // Every call into the API passes here: now and then the window may
    // process its events.
    void Touch();
    // A whole number within [AMinimum, AMaximum] or a type error.
    bool Integer(const QJSValue &AValue, const QString &AName, int &AResult);
    // Reads AValue as a string into AResult; when it cannot, AName names the property in the type
    // error and the call returns false.
    bool String(const QJSValue &AValue, const QString &AName, QString &AResult);
};

// Recruits, garrison or mutants of a zone: four levels.
class TScriptRecruits : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QJSValue novice READ novice WRITE setNovice)
    Q_PROPERTY(QJSValue skilled READ skilled WRITE setSkilled)
    Q_PROPERTY(QJSValue veteran READ veteran WRITE setVeteran)
    Q_PROPERTY(QJSValue master READ master WRITE setMaster)

public:
    // Which of the zone's three level sets a wrapper edits: recruits, units (the garrison) or
    // mutants.
    enum TKind { rkRecruits, rkUnits, rkMutants };
    // Keeps only the context, the zone number and the kind; the counts themselves stay in the
    // document.
    TScriptRecruits(TScriptContext &AContext, int AZone, TKind AKind);

    // Each property is a level index, from 0 for novice to 3 for master, handed to Get or Set; a
    // Q_PROPERTY needs one accessor per name.
    QJSValue novice() const { return Get(0); }
    QJSValue skilled() const { return Get(1); }
    QJSValue veteran() const { return Get(2); }
    QJSValue master() const { return Get(3); }
    void setNovice(const QJSValue &AValue) { Set(0, AValue); }
    void setSkilled(const QJSValue &AValue) { Set(1, AValue); }
    void setVeteran(const QJSValue &AValue) { Set(2, AValue); }
    void setMaster(const QJSValue &AValue) { Set(3, AValue); }
    Q_INVOKABLE QString toString() const;

    // Sets the members AValue has (an object with novice ... master).
    static void Assign(TScriptContext &AContext, int AZone, TKind AKind, const QJSValue &AValue);
    // One name for each level index, 0 to 3.
    static const char *const LevelNames[4];

private:
    QJSValue Get(int ALevel) const;
    void Set(int ALevel, const QJSValue &AValue);
    bool Push(int ALevel, int AValue);
    // A reference: the wrapper is valid only while the context lives.
    TScriptContext &FContext;
    int FZone;
    TKind FKind;
};

// One zone, named by its number FZone, which is both the key of the context's Zones and the
// read-only id. Title and picture are plain strings set through SetString, while units, mutants
// and recruits read as TScriptRecruits children.
class TScriptZone : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int id READ id CONSTANT)
    Q_PROPERTY(QJSValue title READ title WRITE setTitle)
    Q_PROPERTY(QJSValue owner READ owner WRITE setOwner)
    Q_PROPERTY(QJSValue location READ location WRITE setLocation)
    Q_PROPERTY(QJSValue terrain READ terrain WRITE setTerrain)
    Q_PROPERTY(QJSValue picture READ picture WRITE setPicture)
    Q_PROPERTY(QJSValue units READ units WRITE setUnits)
    Q_PROPERTY(QJSValue mutants READ mutants WRITE setMutants)
    Q_PROPERTY(QJSValue recruits READ recruits WRITE setRecruits)
    Q_PROPERTY(QJSValue activity READ activity WRITE setActivity)
    Q_PROPERTY(QJSValue unitsToBlock READ unitsToBlock WRITE setUnitsToBlock)
    Q_PROPERTY(QJSValue artifacts READ artifacts WRITE setArtifacts)
    Q_PROPERTY(QJSValue icon READ icon WRITE setIcon)
    Q_PROPERTY(QJSValue links READ links WRITE setLinks)

public:
    TScriptZone(TScriptContext &AContext, int AZone);

    int id() const { return FZone; }
    QJSValue title() const;
    QJSValue owner() const;
    QJSValue location() const;
    QJSValue terrain() const;
    QJSValue picture() const;
    // Each of these three reads gives the same child for its kind, made at the first read and kept
    // in FRecruits.
    QJSValue units() const { return Recruits(TScriptRecruits::rkUnits); }
    QJSValue mutants() const { return Recruits(TScriptRecruits::rkMutants); }
    QJSValue recruits() const { return Recruits(TScriptRecruits::rkRecruits); }
    QJSValue activity() const;
    QJSValue unitsToBlock() const;
    QJSValue artifacts() const;
    QJSValue icon() const;
    QJSValue links() const;

    // AName is the property name the script uses and AField the document field it stands for;
    // picture, for example, edits "Image".
    void setTitle(const QJSValue &AValue) { SetString(QStringLiteral("title"), QStringLiteral("Title"), AValue); }
    void setOwner(const QJSValue &AValue);
    void setLocation(const QJSValue &AValue);
    void setTerrain(const QJSValue &AValue);
    void setPicture(const QJSValue &AValue) { SetString(QStringLiteral("picture"), QStringLiteral("Image"), AValue); }
    void setUnits(const QJSValue &AValue);
    void setMutants(const QJSValue &AValue);
    void setRecruits(const QJSValue &AValue);
    void setActivity(const QJSValue &AValue);
    void setUnitsToBlock(const QJSValue &AValue);
    void setArtifacts(const QJSValue &AValue);
    void setIcon(const QJSValue &AValue);
    void setLinks(const QJSValue &AValue);
    Q_INVOKABLE QString toString() const;

private:
    // Both are derived from FZone through the context each time, so the wrapper holds no pointer
    // into the document.
    TZoneInfo *Info() const;
    TZoneData *State() const;
    QJSValue Recruits(TScriptRecruits::TKind AKind) const;
    void SetString(const QString &AName, const QString &AField, const QJSValue &AValue);
    // The integer counterpart of SetString, for fields of the zone's State part; AName and AField
    // pair up as in SetString.
    void SetStateInt(const QString &AName, const QString &AField, const QJSValue &AValue);
    TScriptContext &FContext;
    int FZone;
    // Made at the first use, children of the zone's wrapper.
    mutable TScriptRecruits *FRecruits[3] = {};
};

// One item, named by its identificator and not by a pointer, so a wrapper can outlive the item it
// names; each command first calls Focus, which fails with a JavaScript error once the item is
// gone. Script names and document fields differ for a few properties: price is "Cost", picture is
// "ImageSource" and ammo is "Consum".
class TScriptItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QJSValue title READ title WRITE setTitle)
    Q_PROPERTY(QJSValue description READ description WRITE setDescription)
    Q_PROPERTY(QJSValue group READ group WRITE setGroup)
    Q_PROPERTY(QJSValue category READ category WRITE setCategory)
    Q_PROPERTY(QJSValue price READ price WRITE setPrice)
    Q_PROPERTY(QJSValue picture READ picture WRITE setPicture)
    Q_PROPERTY(QJSValue level READ level WRITE setLevel)
    Q_PROPERTY(QJSValue pvp READ pvp WRITE setPvp)
    Q_PROPERTY(QJSValue pvm READ pvm WRITE setPvm)
    Q_PROPERTY(QJSValue range READ range WRITE setRange)
    Q_PROPERTY(QJSValue ammo READ ammo WRITE setAmmo)

public:
    TScriptItem(TScriptContext &AContext, const QString &AIdentificator);

    QString id() const;
    QJSValue title() const { return Get(QStringLiteral("Title")); }
    QJSValue description() const { return Get(QStringLiteral("Description")); }
    QJSValue group() const { return Get(QStringLiteral("Group")); }
    QJSValue category() const { return Get(QStringLiteral("Category")); }
    QJSValue price() const { return Get(QStringLiteral("Cost")); }
    QJSValue picture() const { return Get(QStringLiteral("ImageSource")); }
    QJSValue level() const { return Get(QStringLiteral("Level")); }
    QJSValue pvp() const { return Get(QStringLiteral("PVP")); }
    QJSValue pvm() const { return Get(QStringLiteral("PVM")); }
    QJSValue range() const { return Get(QStringLiteral("Range")); }
    QJSValue ammo() const { return Get(QStringLiteral("Consum")); }
    // Set takes the script's property name and the document field, the same pairing the matching
    // getter reads.
    void setTitle(const QJSValue &AValue) { Set(QStringLiteral("title"), QStringLiteral("Title"), AValue); }
    void setDescription(const QJSValue &AValue) { Set(QStringLiteral("description"), QStringLiteral("Description"), AValue); }
    void setGroup(const QJSValue &AValue) { Set(QStringLiteral("group"), QStringLiteral("Group"), AValue); }
    void setCategory(const QJSValue &AValue) { Set(QStringLiteral("category"), QStringLiteral("Category"), AValue); }
    void setPrice(const QJSValue &AValue) { Set(QStringLiteral("price"), QStringLiteral("Cost"), AValue); }
    void setPicture(const QJSValue &AValue) { Set(QStringLiteral("picture"), QStringLiteral("ImageSource"), AValue); }
    void setLevel(const QJSValue &AValue) { Set(QStringLiteral("level"), QStringLiteral("Level"), AValue); }
    void setPvp(const QJSValue &AValue) { Set(QStringLiteral("pvp"), QStringLiteral("PVP"), AValue); }
    void setPvm(const QJSValue &AValue) { Set(QStringLiteral("pvm"), QStringLiteral("PVM"), AValue); }
    void setRange(const QJSValue &AValue) { Set(QStringLiteral("range"), QStringLiteral("Range"), AValue); }
    void setAmmo(const QJSValue &AValue) { Set(QStringLiteral("ammo"), QStringLiteral("Consum"), AValue); }

    // A trade value for a fraction and ideology pair; TradeIndexes first turns the two script
    // values into indexes.
    Q_INVOKABLE QJSValue trade(const QJSValue &AFraction, const QJSValue &AIdeology);
    Q_INVOKABLE void setTrade(const QJSValue &AFraction, const QJSValue &AIdeology, const QJSValue &AValue);
    Q_INVOKABLE QJSValue soldBy(const QJSValue &ATrader);
    // soldBy and setSoldBy take the trader as a script value, which TraderIndex turns into an
    // index.
    Q_INVOKABLE void setSoldBy(const QJSValue &ATrader, const QJSValue &AValue);
    Q_INVOKABLE QString toString() const;

private:
    TGoodsInfo *Item() const;
    QJSValue Get(const QString &AField) const;
    void Set(const QString &AName, const QString &AField, const QJSValue &AValue);
    // The item made current for a command; false (a JavaScript error
    // thrown) when it is gone.
    bool Focus();
    bool TradeIndexes(const QJSValue &AFraction, const QJSValue &AIdeology, int &AFractionIndex,
                      int &AIdeologyIndex, bool AAnyIdeology);
    int TraderIndex(const QJSValue &ATrader);
    TScriptContext &FContext;
    // The key by which Item finds the item each time it is needed.
    QString FIdentificator;
};

// The global `scenario`: campaign and name are fixed when the runner makes it. zones and items are
// not const because they may add wrappers to the context's caches.
class TScriptScenario : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString campaign READ campaign CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QJSValue zones READ zones)
    Q_PROPERTY(QJSValue items READ items)
    Q_PROPERTY(QStringList factions READ factions)
    Q_PROPERTY(QStringList problems READ problems)

public:
    TScriptScenario(TScriptContext &AContext, const QString &ACampaign, const QString &AName);

    QString campaign() const { return FCampaign; }
    QString name() const { return FName; }
    QJSValue zones();
    QJSValue items();
    QStringList factions() const;
    QStringList problems() const;
    // Taking a QJSValue lets the call check the id's type itself, instead of leaving the
    // conversion to the engine.
    Q_INVOKABLE QJSValue zone(const QJSValue &AId);
    Q_INVOKABLE QJSValue item(const QJSValue &AId);
    Q_INVOKABLE void generateLinks();
    // Adding and deleting change the document; a wrapper made before deleteItem stays in place,
    // and from then on its Focus fails.
    Q_INVOKABLE QJSValue addItem(const QJSValue &AId);
    Q_INVOKABLE void deleteItem(const QJSValue &AId);

private:
    TScriptContext &FContext;
    QString FCampaign, FName;
};

// `velmora`: the script's arguments and its actions.
class TScriptVelmora : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap args READ args CONSTANT)

public:
    // AArgs is kept as given and read back through args as the script's `velmora.args`.
    TScriptVelmora(TScriptContext &AContext, const QVariantMap &AArgs);
    QVariantMap args() const { return FArgs; }
    // The function's position in Actions is the index handed to OnRegistered, and the same index
    // is what RunAction looks up.
    Q_INVOKABLE void registerAction(const QJSValue &ATitle, const QJSValue &AShortcut, const QJSValue &AFunction);

    std::function<void(int, const QString &, const QString &)> OnRegistered;
    // Held for the engine's life, so a function stays callable after the script that registered it
    // has ended; RunAction refuses any index outside its size.
    QList<QJSValue> Actions;

private:
    TScriptContext &FContext;
    QVariantMap FArgs;
};

// The native end of console.log and print.
class TScriptOutput : public QObject
{
    Q_OBJECT

public:
    // Without a handler, written text is dropped.
    std::function<void(const QString &)> OnOutput;
    // The console set-up script calls this once for each console.log or print call, with the
    // arguments already joined by spaces.
    Q_INVOKABLE void write(const QString &AText)
    {
        if (OnOutput)
            OnOutput(AText);
    }
};
