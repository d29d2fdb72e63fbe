// The picture control on a label: the picture loaded by name, scaled once to the control and not
// kept, or shown at its own size, and let go when its window closes.
#include "runtime/ui/picture.h"

#include "runtime/draw/colors.h"
#include "runtime/draw/picture.h"
#include "runtime/draw/units.h"
#include "runtime/ui/clickable_label.h"
#include "runtime/ui/urlopener.h"

#include <QPixmapCache>

#include <functional>
#include <utility>

namespace runtime {

namespace {

// The label of a picture control, which hands it a stretched picture
// already scaled to its contents: it lets the control scale it anew
// whenever the label's size may no longer be the one it was scaled for,
// before the label paints: when it shows, when it is resized, and when it
// paints (a change of screen changes the device pixels without a resize).
class PictureLabel : public ClickableLabel {
public:
    std::function<void()> fitPicture;

    // A picture without transparency that fills the label paints every
    // pixel of it: Qt then need not paint what lies beneath first (the
    // window's background, a question's picture being as large as 300 by
    // 200 pixels), which a changed picture would otherwise cost every time.
    void CoverIfOpaque()
    {
        const QPixmap shown = pixmap();
        const QSizeF size = shown.deviceIndependentSize();
        const QRect contents = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
        const bool covers = !shown.isNull() && !shown.hasAlphaChannel() && contents == rect() &&
                            size.width() >= width() && size.height() >= height();
        if (covers != testAttribute(Qt::WA_OpaquePaintEvent))
            setAttribute(Qt::WA_OpaquePaintEvent, covers);
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        ClickableLabel::showEvent(event);
        fit();
    }
    void resizeEvent(QResizeEvent *event) override
    {
        ClickableLabel::resizeEvent(event);
        fit();
        CoverIfOpaque();
    }
    void paintEvent(QPaintEvent *event) override
    {
        fit();
        ClickableLabel::paintEvent(event);
    }

private:
    // Not before the control has set it: a label made a child of a window
    // on screen shows in the control's constructor.
    void fit()
    {
        if (fitPicture)
            fitPicture();
    }
};

// The picture as a label stretching it shows it (QLabel with scaled
// contents): the same smooth scaling to the same device pixels, so that the
// label, given this copy alone, draws the same pixels, and the decoded
// picture need not be kept for it.
QPixmap stretched(const QPixmap &picture, QSize size, qreal ratio)
{
    if (picture.isNull())
        return {};
    QPixmap scaled =
        QPixmap::fromImage(picture.toImage().scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    scaled.setDevicePixelRatio(ratio);
    return scaled;
}

} // namespace

Picture::Picture(ControlParent &parent, const String &name) : Control(parent, name, new PictureLabel)
{
    SetBackColor(kTransparent);
    static_cast<PictureLabel *>(label())->fitPicture = [this] { fitPictureToLabel(); };
    label()->onClicked = [this] {
        if (!url_.empty())
            OpenUrl(url_);
        clicked.Trigger();
    };
    label()->onDoubleClicked = [this] { doubleclicked.Trigger(); };
}

ClickableLabel *Picture::label() const { return static_cast<ClickableLabel *>(widget()); }

bool Picture::SetPictureName(const String &name)
{
    pictureName_ = name;
    unscaled_ = {};
    const bool found = showPicture(decode(), label()->isVisible());
    fitToPicture();
    return found;
}

bool Picture::showPicture(QPixmap picture, bool scale)
{
    const bool found = !picture.isNull();
    scaledTo_ = {};
    if (found && !originalSize_) {
        // The picture itself is let go once scaled.
        if (scale) {
            scaledTo_ = stretchedSize();
            picture = stretched(picture, scaledTo_, label()->devicePixelRatioF());
        } else {
            unscaled_ = std::exchange(picture, {});
        }
    }
    label()->setPixmap(picture);
    static_cast<PictureLabel *>(label())->CoverIfOpaque();
    return found;
}

void Picture::fitPictureToLabel()
{
    if (originalSize_ || !hasPicture() || scaledTo_ == stretchedSize())
        return;
    showPicture(unscaled_.isNull() ? decode() : std::exchange(unscaled_, {}), true);
}

QSize Picture::stretchedSize() const
{
    const QLabel *l = label();
    const int margin = l->margin();
    const QRect contents = l->contentsRect().adjusted(margin, margin, -margin, -margin);
    return (contents.size() * l->devicePixelRatioF()).expandedTo(QSize(0, 0));
}

bool Picture::hasPicture() const
{
    // A copy scaled to no pixels at all is nothing to the label, but the
    // picture is there for a larger size.
    return !unscaled_.isNull() || scaledTo_.isValid() || !label()->pixmap().isNull();
}

QPixmap Picture::decode() const { return originalSize_ ? LoadPicture(pictureName_) : DecodePicture(pictureName_); }

void Picture::WindowClosed()
{
    const bool held = hasPicture();
    unscaled_ = {};
    scaledTo_ = {};
    if (!held)
        return;
    label()->setPixmap({});
    static_cast<PictureLabel *>(label())->CoverIfOpaque();
    // The pictures shown last wait in Qt's pixmap cache for a window to show
    // them again; with the window that showed them they go too.
    QPixmapCache::clear();
}

void Picture::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    widget()->setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

void Picture::SetOriginalSize(bool original)
{
    if (original != originalSize_) {
        const bool held = hasPicture();
        originalSize_ = original;
        unscaled_ = {};
        if (held)
            showPicture(decode(), label()->isVisible());
    }
    fitToPicture();
}

void Picture::fitToPicture()
{
    const QPixmap pixmap = label()->pixmap();
    if (originalSize_ && !pixmap.isNull())
        Resize(PixelsToUnitsX(pixmap.width()), PixelsToUnitsY(pixmap.height()));
}

} // namespace runtime
