/*
 * Builds three checkable View-menu actions that switch what the form's painter draws besides the
 * zones. Their starting state is read from QSettings, and the current state is written back when
 * the form emits closing. Each toggle is passed straight to the painter and followed by a repaint.
 * The borders toggle hands the painter the address of the FBorders object this class owns, or null
 * when it is off. A map load clears FBorders, and the destructor takes the address back from the
 * painter, because FBorders goes away with this object.
 */
#include "windows/MapDrawingOptions.h"

#include "editor/MainDataNotifier.h"
#include "windows/TMapEditorForm.h"

#include <QAction>
#include <QMenu>
#include <QSettings>

namespace {

namespace Keys {
// These key strings are also used by the other map window classes in this program, so they share
// one stored value per option.
const QString Borders = QStringLiteral("MapEditor/ZoneBorders");
const QString LinkLines = QStringLiteral("MapEditor/LinkLines");
const QString DeclutterLabels = QStringLiteral("MapEditor/DeclutterLabels");
} // namespace Keys

} // namespace

// With a null ABefore, Qt appends the actions and the separator at the end of AView.
TMapDrawingOptions::TMapDrawingOptions(TMapEditorForm &AForm, QMenu &AView, QAction *ABefore)
    : QObject(&AForm)
    , FForm(AForm)
{
    // Defaults apply when nothing is stored yet: borders and decluttering start off, and link
    // lines start on.
    const QSettings settings;
    aZoneBorders = Toggle(QStringLiteral("aZoneBorders"), TMapEditorForm::tr("Zone borders"),
                          TMapEditorForm::tr("Draw every zone's outline over the terrain picture"),
                          settings.value(Keys::Borders, false).toBool());
    aDeclutterLabels = Toggle(QStringLiteral("aDeclutterLabels"), TMapEditorForm::tr("Declutter labels"),
                              TMapEditorForm::tr("Draw a zone's labels only where they overlap no other labels"),
                              settings.value(Keys::DeclutterLabels, false).toBool());
    aLinkLines =
        Toggle(QStringLiteral("aLinkLines"), TMapEditorForm::tr("Link lines"),
               TMapEditorForm::tr("Draw lines from the current zone to the zones it links to (an arrow: one-way)"),
               settings.value(Keys::LinkLines, true).toBool());
    // The painter is set here once because the toggled handlers are connected only below, so
    // checking the actions inside Toggle did not reach it.
    TMapPainter &painter = FForm.Painter();
    painter.SetZoneBorders(aZoneBorders->isChecked() ? &FBorders : nullptr);
    painter.SetDeclutter(aDeclutterLabels->isChecked());
    painter.SetLinkLines(aLinkLines->isChecked());
    connect(aZoneBorders, &QAction::toggled, this, [this](bool AChecked) {
        FForm.Painter().SetZoneBorders(AChecked ? &FBorders : nullptr);
        FForm.RepaintMap();
    });
    connect(aDeclutterLabels, &QAction::toggled, this, [this](bool AChecked) {
        FForm.Painter().SetDeclutter(AChecked);
        FForm.RepaintMap();
    });
    connect(aLinkLines, &QAction::toggled, this, [this](bool AChecked) {
        FForm.Painter().SetLinkLines(AChecked);
        FForm.RepaintMap();
    });
    AView.insertActions(ABefore, {aZoneBorders, aDeclutterLabels, aLinkLines});
    AView.insertSeparator(ABefore);

    // The outlines of another map are traced again.
    auto *notifier = new TMainDataNotifier(AForm.Data(), this);
    connect(notifier, &TMainDataNotifier::mapLoaded, this, [this] {
        FBorders.Clear();
        FForm.RepaintMap();
    });
    // Kept with the rest of the window's layout, when it closes.
    connect(&FForm, &TMapEditorForm::closing, this, &TMapDrawingOptions::SaveSettings);
}

// While borders are on, the painter holds the address of FBorders; clearing it here keeps the
// painter from pointing into a destroyed member.
TMapDrawingOptions::~TMapDrawingOptions()
{
    FForm.Painter().SetZoneBorders(nullptr);
}

// The form owns the action, and adding the action to the form lets its shortcut work anywhere in
// the window, not only from the menu; the object name lets it be found by name.
QAction *TMapDrawingOptions::Toggle(const QString &AName, const QString &ACaption, const QString &AHint,
                                    bool AChecked)
{
    auto *action = new QAction(ACaption, &FForm);
    action->setObjectName(AName);
    action->setCheckable(true);
    action->setChecked(AChecked);
    action->setStatusTip(AHint);
    FForm.addAction(action);
    return action;
}

// This runs once, on closing, so the stored values are the states at the moment the window closed.
void TMapDrawingOptions::SaveSettings() const
{
    QSettings settings;
    settings.setValue(Keys::Borders, aZoneBorders->isChecked());
    settings.setValue(Keys::LinkLines, aLinkLines->isChecked());
    settings.setValue(Keys::DeclutterLabels, aDeclutterLabels->isChecked());
}
