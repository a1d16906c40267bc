#pragma once

#include <QImage>
#include <QLabel>

// A picture of the scenario shown centred and scaled, keeping its
// proportions, to the label's size (also when the label is resized).
class TPicturePreview : public QLabel
{
    Q_OBJECT
public:
    explicit TPicturePreview(QWidget *AParent = nullptr);

    // Loads APath (relative to ":active:\", an ".agr" animation shows its
    // first frame) with the graphic loader; "" clears. A picture that cannot
    // be loaded clears the preview, then its error (EFileNotFoundException,
    // EInvalidGraphic) propagates for the caller to show.
    void SetPicture(const QString &APath);
    // For a picture field being edited: shows APath unless it is the name
    // shown already (typing back to it loads nothing again); a name that
    // names no picture shows none, with the reason as the tooltip.
    void ShowName(const QString &APath);
    void Clear();
    // The picture at full size, null when none is shown.
    const QImage &Picture() const { return FPicture; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    void ShowScaled();

    QImage FPicture;
    QString FShownName;
    bool FNameShown = false;
};
