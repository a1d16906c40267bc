#pragma once

#include <QObject>

class TMapEditorForm;

// The background-objects page of the map window: adding, deleting and
// re-imaging objects through its list; the map's object tool picks and
// drags them. Every change goes through TBackgroundObjectEdits; line i of
// the form's object list shows entry i (the list's model follows the entries).
class TBackgroundObjectsPage : public QObject
{
    Q_OBJECT
public:
    explicit TBackgroundObjectsPage(TMapEditorForm &AForm);

    // aAddObj: a picture chosen by the modder at the visible top-left corner.
    void AddObject();
    // aDelObj: the selected object.
    void DeleteObject();
    // The frame of the selection shows; aDelObj follows the selection.
    void listObjsClick();
    // Another picture for the selected object.
    void listObjsDblClick();

    // Object AIndex was picked on the map: its line becomes the selected one.
    void ObjectPicked(int AIndex);
    // The object whose frame the map shows: the selected line while the
    // page is shown, else -1.
    int SelectedObject() const;

Q_SIGNALS:
    // An object is selected (true) or none is: what aDelObj can act on.
    void deletableChanged(bool ADeletable);

private:
    int SelectedRow() const;

    TMapEditorForm &FForm;
};
