#pragma once

#include <QObject>

class TMapEditorForm;

// The background-objects page of the map window: adding, deleting and
// re-imaging objects through its list; the map's object tool picks and
// drags them. Every change goes through TBackgroundObjectEdits; line i of
// listObjs shows entry i.
class TBackgroundObjectsPage : public QObject
{
    Q_OBJECT
public:
    explicit TBackgroundObjectsPage(TMapEditorForm &AForm);

    // listObjs made again from the entries (after every rebuild of them).
    void RefillList();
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
    // Object AIndex was moved or re-imaged: its line follows.
    void ObjectChanged(int AIndex) { SetLine(AIndex); }
    // The object whose frame the map shows: the selected line while the
    // page is shown, else -1.
    int SelectedObject() const;

Q_SIGNALS:
    // An object is selected (true) or none is: what aDelObj can act on.
    void deletableChanged(bool ADeletable);

private:
    int SelectedRow() const;
    void SetLine(int ARow);

    TMapEditorForm &FForm;
};
