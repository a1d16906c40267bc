#pragma once

#include <QWidget>

#include <vector>

class TMapEditorForm;
class TMapTool;

// The paint box of the map area: the map as the editor paints it, sized to
// the picture at the current zoom level. Its mouse and keys go to the tools
// the window gives it.
class TMapBox : public QWidget
{
    Q_OBJECT
public:
    explicit TMapBox(TMapEditorForm &AForm);
    QSize sizeHint() const override;

    // The tools in the order they are offered each event.
    void SetTools(std::vector<TMapTool *> ATools);

protected:
    void paintEvent(QPaintEvent *AEvent) override;
    void mousePressEvent(QMouseEvent *AEvent) override;
    void mouseMoveEvent(QMouseEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;
    void keyPressEvent(QKeyEvent *AEvent) override;

private:
    // Offers the event to the tools until one takes it; true when one did.
    template <class TEvent>
    bool Offer(bool (TMapTool::*AHandler)(const TEvent &), const TEvent &AEvent);
    void FollowCursor();

    TMapEditorForm &FForm;
    std::vector<TMapTool *> FTools;
};
