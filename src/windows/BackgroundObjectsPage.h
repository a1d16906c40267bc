#pragma once

#include <QObject>
#include <QPoint>

class TMapEditorForm;

// The background-objects page of the map window: adding, deleting and
// re-imaging objects through its list, and picking and dragging them on the
// map while the page is shown. Every change goes through
// TBackgroundObjectEdits; line i of listObjs shows entry i.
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

    // The left button on the map while the page is shown (paint-box pixels).
    void MouseDown(const QPoint &APoint);
    void MouseMove(const QPoint &APoint);
    void MouseUp();
    bool Dragging() const { return FDragging; }
    // The object whose frame the map shows: the selected line while the
    // page is shown, else -1.
    int SelectedObject() const;

private:
    int SelectedRow() const;
    void SetLine(int ARow);

    TMapEditorForm &FForm;
    // The drag: the object's position when it began (map pixels) and the
    // mouse then (paint-box pixels).
    QPoint FOldPos;
    QPoint FOldMouse;
    bool FDragging = false;
};
