// Device contexts and bitmaps: those of windows, drawn onto the screen over them when released,
// memory ones and their bitmaps, the selected objects, colours and text, and a count of what is
// still held; the shapes are in shapes.cpp.
#include "runtime/win32/gdi.h"
#include "runtime/win32/gdi_context.h"

#include "runtime/draw/colors.h"
#include "runtime/ui/screen_drawing.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <map>

namespace runtime {

using namespace gdi_detail;

namespace gdi_detail {

// Every table the device-context, icon and font code shares lives here, created on first use.
// Every handle made in this code comes from ++next, so bitmaps, contexts, fonts and icons made
// here never share a number.
Tables &tables()
{
    static Tables t;
    return t;
}

Context *contextOf(DeviceContext hdc)
{
    // The pointer goes into the std::map and stays valid until this context is erased, even while
    // other contexts are added.
    auto found = tables().contexts.find(hdc);
    return found == tables().contexts.end() ? nullptr : &found->second;
}

// The drawing surface is chosen in order: an explicit target image, then a window context's
// off-screen image, then the selected bitmap's image. The result is null when the selected bitmap
// has no entry in objects, and every drawing call then does nothing.
QImage *surfaceOf(Context &dc)
{
    if (dc.target)
        return dc.target;
    if (dc.window)
        return &dc.screen;
    auto found = tables().objects.find(dc.bitmap);
    return found == tables().objects.end() ? nullptr : &found->second.bitmap;
}

// The shape's alpha is the mask. SourceIn repaints only its covered pixels in one colour. The
// highlight copy goes one pixel down and right and the shadow copy is laid over it, so only a
// white rim shows below and right. A one-pixel dot at (5,5) gives grey at (5,5) and white at
// (6,6).
void DrawEmbossed(QImage &surface, int x, int y, const QImage &shape)
{
    auto tinted = [&shape](QColor color) {
        QImage t = shape;
        QPainter p(&t);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(t.rect(), color);
        return t;
    };
    QPainter p(&surface);
    p.drawImage(x + 1, y + 1, tinted(ToQColor(GetSysColor(SystemColor::ButtonHighlight))));
    p.drawImage(x, y, tinted(ToQColor(GetSysColor(SystemColor::ButtonShadow))));
}

} // namespace gdi_detail

namespace {

// The context draws into a transparent image the size of the widget, not into the widget. Nothing
// reaches the window until ReleaseDC passes that image to DrawOntoScreen.
DeviceContext windowContext(WindowHandle hwnd)
{
    QWidget *window = WidgetOf(hwnd);
    if (!window)
        return 0;
    Context dc;
    dc.window = window;
    dc.screen = QImage(window->size(), QImage::Format_ARGB32_Premultiplied);
    dc.screen.fill(Qt::transparent);
    const DeviceContext hdc = ++tables().next;
    tables().contexts[hdc] = dc;
    return hdc;
}

} // namespace

DeviceContext GetDC(WindowHandle hwnd) { return windowContext(hwnd); }
DeviceContext GetWindowDC(WindowHandle hwnd) { return windowContext(hwnd); }

int ReleaseDC(WindowHandle hwnd, DeviceContext hdc)
{
    Context *dc = contextOf(hdc);
    // An unknown handle, a memory context or a different window gives 0 and leaves the context
    // alive.
    if (!dc || !dc->window || HandleOf(dc->window) != hwnd)
        return 0;
    DrawOntoScreen(dc->window, dc->screen);
    tables().contexts.erase(hdc);
    return 1;
}

// Gives an empty context with no window, target or bitmap, or 0 when there is no primary screen.
DeviceContext CreateDisplayDC()
{
    if (!QGuiApplication::primaryScreen())
        return 0;
    const DeviceContext hdc = ++tables().next;
    tables().contexts[hdc] = Context();
    return hdc;
}

// The argument is ignored. The new context starts with kStockBitmap selected, so the first
// SelectObject of a real bitmap hands that stock bitmap back for restoring.
DeviceContext CreateCompatibleDC(DeviceContext)
{
    Context dc;
    dc.bitmap = kStockBitmap;
    const DeviceContext hdc = ++tables().next;
    tables().contexts[hdc] = dc;
    return hdc;
}

// The context is only checked to exist. The bitmap is not tied to it and starts all black.
GdiObject CreateCompatibleBitmap(DeviceContext hdc, int width, int height)
{
    if (!contextOf(hdc) || width <= 0 || height <= 0)
        return 0;
    Object bitmap;
    bitmap.bitmap = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    bitmap.bitmap.fill(Qt::black);
    const GdiObject handle = ++tables().next;
    tables().objects[handle] = bitmap;
    return handle;
}

// Window contexts are refused here and must end through ReleaseDC. Objects still selected in the
// context are not freed with it.
bool DeleteDC(DeviceContext hdc)
{
    Context *dc = contextOf(hdc);
    if (!dc || dc->window)
        return false;
    tables().contexts.erase(hdc);
    return true;
}

// Stock objects are never deleted, and neither is any object still selected in some context. A
// font handle handed out by GetWindowFont stays in fontOf, so deleting it alone returns false. The
// result is true when any table dropped the handle.
bool DeleteObject(GdiObject object)
{
    Tables &t = tables();
    if (t.stock.count(object))
        return false;
    for (const auto &[hdc, dc] : t.contexts)
        if (dc.bitmap == object || dc.pen == object || dc.brush == object || dc.font == object)
            return false; // still selected
    bool isWindowFont = false;
    for (const auto &[hwnd, font] : t.fonts)
        isWindowFont = isWindowFont || font == object;
    const std::size_t fonts = isWindowFont ? 0 : t.fontOf.erase(object);
    return t.objects.erase(object) + t.pens.erase(object) + t.brushes.erase(object) + fonts > 0;
}

// Fonts are checked first, then pens, then brushes, and anything else is tried as a bitmap.
// kDefaultFont is stored as 0 and reported back when no font was selected. An empty pen or brush
// slot reports the stock black pen or white brush. A bitmap goes only into a memory context, and
// kStockBitmap is accepted though it is not in objects. Any refused handle gives 0 and changes
// nothing.
GdiObject SelectObject(DeviceContext hdc, GdiObject object)
{
    Context *dc = contextOf(hdc);
    if (!dc || object == 0)
        return 0;
    if (tables().fontOf.count(object) || object == kDefaultFont) {
        const GdiObject before = dc->font;
        dc->font = object == kDefaultFont ? 0 : object;
        return before ? before : kDefaultFont;
    }
    if (tables().pens.count(object)) {
        const GdiObject before = dc->pen ? dc->pen : GetStockObject(StockObject::BlackPen);
        dc->pen = object;
        return before;
    }
    if (tables().brushes.count(object)) {
        const GdiObject before = dc->brush ? dc->brush : GetStockObject(StockObject::WhiteBrush);
        dc->brush = object;
        return before;
    }
    if (dc->window || dc->target || (object != kStockBitmap && !tables().objects.count(object)))
        return 0;
    const GdiObject before = dc->bitmap;
    dc->bitmap = object;
    return before;
}

GdiObject GetWindowFont(WindowHandle hwnd)
{
    QWidget *window = WidgetOf(hwnd);
    if (!window)
        return 0;
    // There is one handle per window, reused on every call. Its QFont is copied from the widget
    // again each time, so it follows later font changes.
    GdiObject &font = tables().fonts[hwnd];
    if (!font)
        font = ++tables().next;
    tables().fontOf[font] = window->font();
    return font;
}

void SetBkMode(DeviceContext hdc, BackgroundMode mode)
{
    if (Context *dc = contextOf(hdc))
        dc->mode = mode;
}

void SetBkColor(DeviceContext hdc, long color)
{
    if (Context *dc = contextOf(hdc))
        dc->backColor = color;
}

void SetTextColor(DeviceContext hdc, long color)
{
    if (Context *dc = contextOf(hdc))
        dc->textColor = color;
}

// An index without a case falls through to black.
long GetSysColor(SystemColor index)
{
    // One fixed scheme: the classic grey desktop.
    switch (index) {
    case SystemColor::Background: return RGB(58, 110, 165);
    case SystemColor::ActiveCaption: return RGB(10, 36, 106);
    case SystemColor::Menu: return RGB(212, 208, 200);
    case SystemColor::Window: return RGB(255, 255, 255);
    case SystemColor::MenuText: return RGB(0, 0, 0);
    case SystemColor::WindowText: return RGB(0, 0, 0);
    case SystemColor::Highlight: return RGB(10, 36, 106);
    case SystemColor::HighlightText: return RGB(255, 255, 255);
    case SystemColor::ButtonFace: return RGB(212, 208, 200);
    case SystemColor::ButtonShadow: return RGB(128, 128, 128);
    case SystemColor::ButtonHighlight: return RGB(255, 255, 255);
    case SystemColor::InfoBackground: return RGB(255, 255, 225);
    }
    return RGB(0, 0, 0);
}

void DrawText(DeviceContext hdc, const String &text, long count, const Rect &rect, bool centred)
{
    Context *dc = contextOf(hdc);
    QImage *surface = dc ? surfaceOf(*dc) : nullptr;
    if (!surface || count <= 0)
        return;
    // The rectangle's right and bottom are exclusive while QRect's corners are inclusive. So left
    // 0, top 0, right 100, bottom 20 becomes a QRect spanning 0..99 by 0..19, that is 100×20.
    const QRect box(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
    QPainter p(surface);
    if (auto font = tables().fontOf.find(dc->font); font != tables().fontOf.end())
        p.setFont(font->second);
    const QString shown = ToQString(Left(text, count));
    const int flags = (centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop;
    // In opaque mode only the text's bounding box is filled with the back colour, not the whole
    // rectangle.
    if (dc->mode == BackgroundMode::Opaque)
        p.fillRect(p.boundingRect(box, flags, shown), ToQColor(dc->backColor));
    p.setPen(ToQColor(dc->textColor));
    p.drawText(box, flags, shown);
}

void PaintInto(WindowHandle hwnd, DeviceContext hdc)
{
    QWidget *window = WidgetOf(hwnd);
    Context *dc = contextOf(hdc);
    QImage *surface = dc ? surfaceOf(*dc) : nullptr;
    if (!window || !surface)
        return;
    // The window is painted with its own background at the surface's origin.
    window->render(surface, QPoint(), QRegion(), QWidget::DrawWindowBackground);
}

void DrawDisabledBitmap(DeviceContext hdc, GdiObject bitmap, int x, int y)
{
    Context *dc = contextOf(hdc);
    QImage *surface = dc ? surfaceOf(*dc) : nullptr;
    auto found = tables().objects.find(bitmap);
    if (!surface || found == tables().objects.end())
        return;
    // Dark pixels make the shape; light ones (the ground) are left out.
    const QImage &source = found->second.bitmap;
    QImage shape(source.size(), QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    // A pixel belongs to the shape when its grey is below 192. Grey 128 is drawn and grey 200 is
    // left out as background.
    for (int row = 0; row < source.height(); ++row)
        for (int col = 0; col < source.width(); ++col)
            if (qGray(source.pixel(col, row)) < 192)
                shape.setPixelColor(col, row, Qt::black);
    DrawEmbossed(*surface, x, y, shape);
}

int LiveGdiObjects()
{
    const Tables &t = tables();
    std::size_t made = 0;
    // Stock pens and brushes are skipped. Contexts, bitmaps and icons are all counted, while fonts
    // are not counted at all.
    for (const auto *table : {&t.pens, &t.brushes})
        for (const auto &[handle, colour] : *table)
            made += t.stock.count(handle) ? 0 : 1;
    return static_cast<int>(t.contexts.size() + t.objects.size() + made + t.icons.size());
}

} // namespace runtime
