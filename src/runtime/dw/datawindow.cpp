// The data window control's widget: its place and scroll bars, painting the placed bands, the
// mouse and the wheel, and the edit field that types into a column.
#include "runtime/dw/datawindow.h"

#include "runtime/draw/units.h"
#include "runtime/dw/colors.h"
#include "runtime/dw/print.h"
#include "runtime/dw/render.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace runtime {

// The vertical and horizontal scroll bars and the edit field are children of the control, so they
// are drawn inside it. All three start hidden; syncScrollBar decides when the bars show, and
// startEdit decides when the field shows.
DataWindow::DataWindow(QWidget *parent)
    : QWidget(parent), scrollBar_(new QScrollBar(Qt::Vertical, this)),
      hscrollBarWidget_(new QScrollBar(Qt::Horizontal, this)), editor_(new QLineEdit(this))
{
    setFocusPolicy(Qt::StrongFocus);
    // Qt does not clear the widget before paintEvent, so paintEvent must fill the background
    // itself, and it skips that fill when the bands cover the whole repaint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    scrollBar_->hide();
    hscrollBarWidget_->hide();
    // syncScrollBar sets the bars' values while syncing_ is true. Without this guard, each
    // setValue would call back into the scroll setters and re-enter syncScrollBar.
    connect(hscrollBarWidget_, &QScrollBar::valueChanged, this, [this](int value) {
        if (!syncing_)
            SetHorizontalScrollPosition(value);
    });
    editor_->hide();
    editor_->setFrame(false);
    // Through this filter, eventFilter sees the field's Tab, Return and focus-out before the field
    // handles them.
    editor_->installEventFilter(this);
    connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int value) {
        if (!syncing_)
            SetVerticalScrollPosition(value);
    });
}

DataWindow::~DataWindow() = default;

// Each single-coordinate setter keeps the other coordinate and goes through Move or Resize, so the
// widget's pixel geometry is always placed again from the units.
void DataWindow::SetX(int x) { Move(x, y_); }
void DataWindow::SetY(int y) { Move(x_, y); }
void DataWindow::SetWidth(int width) { Resize(width, height_); }
void DataWindow::SetHeight(int height) { Resize(width_, height); }

void DataWindow::Move(int x, int y)
{
    x_ = x;
    y_ = y;
    placeGeometry();
}

void DataWindow::Resize(int width, int height)
{
    width_ = width;
    height_ = height;
    placeGeometry();
}

// Position and size are kept in window units and turned into pixels only here; resizeEvent later
// takes back any size that was set in pixels.
void DataWindow::placeGeometry()
{
    setGeometry(UnitsToPixelsX(x_), UnitsToPixelsY(y_), UnitsToPixelsX(width_), UnitsToPixelsY(height_));
}

void DataWindow::SetBorder(bool border)
{
    border_ = border;
    contentChanged();
}

void DataWindow::SetVScrollBar(bool shown)
{
    vscrollBar_ = shown;
    contentChanged();
}

void DataWindow::SetHScrollBar(bool shown)
{
    hscrollBar_ = shown;
    contentChanged();
}

// Clamps to the range the content allows. With content 1200 units wide and a view 800 wide, the
// maximum is 400, so 500 becomes 400. An unchanged position returns at once; otherwise the bar is
// moved and the view repainted and the edit field moved.
void DataWindow::SetHorizontalScrollPosition(int position)
{
    const int maximum = std::max(0, contentWidthUnits() - viewWidthUnits());
    position = std::clamp(position, 0, maximum);
    if (position == hscroll_)
        return;
    hscroll_ = position;
    syncScrollBar();
    objectsChanged();
}

// Lines have no x and width, so their ends x1 and x2 count instead. With no objects the width is
// 0, and then no horizontal bar is needed.
int DataWindow::contentWidthUnits() const
{
    int right = 0;
    for (const DrawObject &o : dataObject().objects()) {
        if (o.kind() == ObjectKind::Line)
            right = std::max({right, static_cast<int>(Long(o.get("x1"))), static_cast<int>(Long(o.get("x2")))});
        else
            right = std::max(right, static_cast<int>(Long(o.get("x")) + Long(o.get("width"))));
    }
    return right;
}

long DataWindow::Print()
{
    // Text typed but not yet accepted goes into the row first, so it is printed; the result of
    // AcceptText is not checked.
    AcceptText();
    return PrintDataStore(*this);
}

int DataWindow::viewWidthUnits() const
{
    // The frame on both sides is taken off, and so is the bar when it is set to show, even while
    // the control itself is hidden. For example, 400 px wide with a border (2 px) and a 16 px bar
    // leaves 380 px.
    const int bar = scrollBar_->isVisibleTo(this) ? scrollBar_->width() : 0;
    return PixelsToUnitsX(std::max(0, width() - 2 * frameWidth() - bar));
}

int DataWindow::viewHeightUnits() const
{
    const int bar = hscrollBarWidget_->isVisibleTo(this) ? hscrollBarWidget_->height() : 0;
    return PixelsToUnitsY(std::max(0, height() - 2 * frameWidth() - bar));
}

int DataWindow::visibleDetailHeight() const
{
    const DataObject &d = dataObject();
    // The room for detail rows lies between the header and the footer. It is never negative, even
    // when those two bands are taller than the view.
    return std::max(0, viewHeightUnits() - d.bandHeight(Band::Header) - d.bandHeight(Band::Footer));
}

void DataWindow::syncScrollBar()
{
    syncing_ = true;
    // Both bars take their thickness from the style, so the room kept for a bar is the same
    // whether or not it is shown yet.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int f = frameWidth();
    // Each bar takes room from the other's view: settle which show first.
    for (int pass = 0; pass < 2; ++pass) {
        scrollBar_->setVisible(vscrollBar_ && VerticalScrollMaximum() > 0);
        hscrollBarWidget_->setVisible(hscrollBar_ && contentWidthUnits() > viewWidthUnits());
    }
    const int vbar = scrollBar_->isVisibleTo(this) ? bar : 0;
    const int hbar = hscrollBarWidget_->isVisibleTo(this) ? bar : 0;

    // A data window that reaches past the foot of its window draws its
    // horizontal bar at the foot of what shows of it, so that its last
    // columns can be reached; the vertical bar then ends above it.
    const int shown = parentWidget() ? std::clamp(parentWidget()->height() - y(), 0, height()) : height();
    // With no horizontal bar, hbarTop is just the inner bottom edge, and the vertical bar runs
    // down to it.
    const int hbarTop = (hbar ? shown : height()) - f - hbar;

    const long maximum = VerticalScrollMaximum();
    scrollBar_->setGeometry(width() - f - bar, f, bar, std::max(0, hbarTop - f));
    scrollBar_->setRange(0, static_cast<int>(maximum));
    scrollBar_->setPageStep(std::max(1, visibleDetailHeight()));
    const int detail = dataObject().bandHeight(Band::Detail);
    // One detail row per step when a row fits in the view: a row 80 high in a view of 300 steps by
    // 80. A row of 0, or of 400 in that view, steps by 64.
    scrollBar_->setSingleStep(detail > 0 && detail <= visibleDetailHeight() ? detail : 64);
    scrollBar_->setValue(static_cast<int>(VerticalScrollPosition()));

    const int across = std::max(0, contentWidthUnits() - viewWidthUnits());
    // A hidden bar resets the sideways scroll to 0, so the view does not stay shifted once the
    // objects fit or the bar is turned off. A shown bar clamps the scroll to the new maximum.
    hscroll_ = hscrollBarWidget_->isVisibleTo(this) ? std::min(hscroll_, across) : 0;
    // The horizontal bar stops short of the vertical one, so the two never overlap in the corner.
    hscrollBarWidget_->setGeometry(f, hbarTop, std::max(0, width() - 2 * f - vbar), bar);
    hscrollBarWidget_->setRange(0, across);
    hscrollBarWidget_->setPageStep(std::max(1, viewWidthUnits()));
    hscrollBarWidget_->setSingleStep(64);
    hscrollBarWidget_->setValue(hscroll_);
    syncing_ = false;
}

void DataWindow::contentChanged()
{
    // The bars are settled before the repaint, because the view size used by painting depends on
    // which bars show.
    syncScrollBar();
    objectsChanged();
}

void DataWindow::objectsChanged()
{
    if (hscrollBar_)
        syncScrollBar(); // the objects' width may have changed
    // Painting waits for the event loop, so the changes of a whole script
    // show in one paint.
    if (editor_->isVisible()) {
        // The field closes when its row was removed (beyond RowCount) or its column no longer
        // exists. Otherwise startEdit moves it to the row's new place, keeping the typed text.
        if (editRow_ > RowCount() || !dataObject().columnNumber(editColumn_))
            closeEdit();
        else
            startEdit(editRow_, editColumn_); // follows the row when it scrolls
    }
    update();
}

void DataWindow::objectsRecoloured(const std::vector<const DrawObject *> &objects)
{
    // Only where the objects draw in the view. Scrolled sideways, the view
    // is drawn whole.
    if (hscroll_ != 0) {
        update();
        return;
    }
    const int h = viewHeightUnits();
    // ObjectsExtent works in view coordinates, so its area is cut to the view and then shifted by
    // the frame into widget pixels.
    const QRegion view(0, 0, UnitsToPixelsX(viewWidthUnits()), UnitsToPixelsY(h));
    const QRegion where = ObjectsExtent(*this, objects, PlaceBands(*this, h, VerticalScrollPosition())) & view;
    update(where.translated(frameWidth(), frameWidth()));
}

void DataWindow::rowFocusChanged(long row)
{
    // An unset event member means there is no script for it, so nothing is called.
    if (rowfocuschanged)
        rowfocuschanged(row);
}

void DataWindow::scrolled(long position)
{
    if (scrollvertical)
        scrollvertical(position);
}

void DataWindow::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const int f = frameWidth();
    const int w = viewWidthUnits(), h = viewHeightUnits();
    const QRect viewArea(f, f, UnitsToPixelsX(w), UnitsToPixelsY(h));
    // The bands paint their own colour over the whole view: where that is
    // all the paint covers (a cell recoloured), the control's colour would
    // only be painted over.
    const QColor back = ColorFromNumber(dataObject().backgroundColor());
    // The Base fill is skipped only when the view is not scrolled sideways, the data object's
    // background is fully opaque, and the whole repaint lies inside the view; any other case could
    // leave pixels unpainted.
    const bool bandsCover = hscroll_ == 0 && back.isValid() && back.alpha() == 255 &&
                            viewArea.contains(event->region().boundingRect());
    if (!bandsCover)
        p.fillRect(rect(), palette().color(QPalette::Base));
    if (border_) {
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(0, 0, width() - 1, 0);
        p.drawLine(0, 0, 0, height() - 1);
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(0, height() - 1, width() - 1, height() - 1);
        p.drawLine(width() - 1, 0, width() - 1, height() - 1);
    }
    // From here on, coordinates start inside the frame.
    p.translate(f, f);
    if (hscroll_ == 0) {
        // The clip keeps the bands off the frame and the scroll bars.
        p.setClipRect(QRect(0, 0, UnitsToPixelsX(w), UnitsToPixelsY(h)));
        // The repaint region is moved into the same frame-relative coordinates as the painter.
        PaintBands(p, *this, PlaceBands(*this, h, VerticalScrollPosition()), w, h, event->region().translated(-f, -f));
        return;
    }
    // Scrolled sideways: the bands are drawn from the scroll position on,
    // into the view alone, and whole.
    QImage view(UnitsToPixelsX(w), UnitsToPixelsY(h), QImage::Format_RGB32);
    view.fill(palette().color(QPalette::Base));
    {
        QPainter vp(&view);
        vp.translate(-UnitsToPixelsX(hscroll_), 0);
        PaintBands(vp, *this, PlaceBands(*this, h, VerticalScrollPosition()), w + hscroll_, h);
    }
    p.drawImage(0, 0, view);
}

void DataWindow::resizeEvent(QResizeEvent *)
{
    // Keep the units when the size came from them; take over a size set in pixels.
    if (UnitsToPixelsX(width_) != width())
        width_ = PixelsToUnitsX(width());
    if (UnitsToPixelsY(height_) != height())
        height_ = PixelsToUnitsY(height());
    // The current vertical position is applied again now that the view height has changed.
    SetVerticalScrollPosition(VerticalScrollPosition());
    contentChanged();
}

DataWindow::Hit DataWindow::hitTest(const QPoint &point) const
{
    // Widget pixels become band coordinates: the frame is taken off and the sideways scroll, in
    // pixels, is added back.
    const QPoint local = point - QPoint(frameWidth() - UnitsToPixelsX(hscroll_), frameWidth());
    const int h = viewHeightUnits();
    const DataObject &d = dataObject();
    const int areaTop = UnitsToPixelsY(d.bandHeight(Band::Header));
    const int areaBottom = UnitsToPixelsY(h - d.bandHeight(Band::Footer));
    for (const PlacedBand &band : PlaceBands(*this, h, VerticalScrollPosition())) {
        const int top = UnitsToPixelsY(band.top), bottom = UnitsToPixelsY(band.top + band.height);
        if (local.y() < top || local.y() >= bottom)
            continue;
        const bool scrolled = band.band == Band::Detail || band.band == Band::Summary;
        // Scrolled detail and summary bands can be placed partly under the header or footer. A
        // point there belongs to the fixed band, so the scrolled band is skipped.
        if (scrolled && (local.y() < areaTop || local.y() >= areaBottom))
            continue;
        // Only a detail band reports a row. The object name comes from ObjectAt, and an empty Hit
        // (row 0, no name) means nothing was hit.
        return {band.band == Band::Detail ? band.row : 0, ObjectAt(*this, band, local)};
    }
    return {};
}

void DataWindow::press(const QPoint &point)
{
    const Hit hit = hitTest(point);
    // The script's clicked event fires before the row changes, so it sees the old current row.
    if (clicked)
        clicked(point.x(), point.y(), hit.row, hit.object);
    if (hit.row > 0 && hit.row != GetRow())
        SetRow(hit.row);
    const DrawObject *o = dataObject().object(hit.object);
    // Only columns with a tab sequence above 0 can be typed into. Text pending in the previous
    // field is accepted before the field moves, or it would be lost.
    if (hit.row > 0 && o && o->kind() == ObjectKind::Column && Long(o->get("tabsequence")) > 0) {
        AcceptText();
        startEdit(hit.row, hit.object);
    }
}

void DataWindow::clickAt(const QPoint &point) { press(point); }

void DataWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        if (rbuttondown)
            rbuttondown();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // The reason given is MouseFocusReason, so focusInEvent leaves the field to press, which opens
    // it only over a clicked column.
    setFocus(Qt::MouseFocusReason);
    press(event->position().toPoint());
}

void DataWindow::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A double click only reports the hit. Qt has already delivered the press before it, which set
    // the row and opened any edit.
    const Hit hit = hitTest(event->position().toPoint());
    if (doubleclicked)
        doubleclicked(event->position().toPoint().x(), event->position().toPoint().y(), hit.row, hit.object);
}

void DataWindow::wheelEvent(QWheelEvent *event)
{
    // Qt counts 120 per wheel notch, so smaller high-resolution deltas give 0 and are ignored. One
    // notch up (+120) moves the view up one single step.
    const int notches = event->angleDelta().y() / 120;
    if (notches == 0)
        return;
    SetVerticalScrollPosition(VerticalScrollPosition() - notches * scrollBar_->singleStep());
}

void DataWindow::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    if (getfocus)
        getfocus();
    // The edit goes on in the column it was in, else starts in the first.
    const auto columns = tabColumns();
    // Focus from the keyboard or code, with a current row and typeable columns, opens the field.
    // It reuses editColumn_ only while that column is still in the tab order.
    if (event->reason() != Qt::MouseFocusReason && !columns.empty() && GetRow() > 0) {
        const bool known = std::find(columns.begin(), columns.end(), editColumn_) != columns.end();
        startEdit(GetRow(), known ? editColumn_ : columns.front());
    }
}

bool DataWindow::ownsFocus(QWidget *widget) const { return widget == this || widget == editor_; }

void DataWindow::focusLeft(Qt::FocusReason reason)
{
    // Focus that moved between the control and its own field is not a leave: no text is taken and
    // losefocus does not fire.
    if (ownsFocus(QApplication::focusWidget()))
        return;
    // The field shows the value taken over, painted as the other fields
    // are, once the focus has gone to another control; it stays while the
    // window is merely inactive or a pop-up menu is open.
    if (AcceptText() == 1 && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        editor_->hide();
    if (losefocus)
        losefocus();
}

void DataWindow::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    focusLeft(event->reason());
}

bool DataWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == editor_) {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
                // Tab without Shift moves forward, and Shift+Tab or Backtab moves back. Returning
                // true stops Qt from moving the focus to the next widget.
                moveEdit(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
                return true;
            }
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // Return takes the text but keeps the field open on the same item.
                AcceptText();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // The field's own focus-out goes the same way as the control's, so leaving either one
            // is handled once focus is outside both.
            focusLeft(static_cast<QFocusEvent *>(event)->reason());
        }
    }
    return QWidget::eventFilter(watched, event);
}

std::vector<String> DataWindow::tabColumns() const
{
    std::vector<std::pair<long, String>> ordered;
    for (const DrawObject &o : dataObject().objects())
        if (o.kind() == ObjectKind::Column && o.band() == Band::Detail && Long(o.get("tabsequence")) > 0)
            ordered.emplace_back(Long(o.get("tabsequence")), o.name());
    // Only detail-band columns with a tab sequence above 0 are listed, in ascending sequence;
    // stable_sort keeps the objects' order among equal sequences.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<String> names;
    for (auto &entry : ordered)
        names.push_back(entry.second);
    return names;
}

bool DataWindow::startEdit(long row, const String &column)
{
    const DrawObject *o = dataObject().object(column);
    // Rows run from 1 to RowCount; a missing column or a row outside that range opens nothing.
    if (!o || row < 1 || row > RowCount())
        return false;
    // The field opens only over a row that is currently placed in the view; a row scrolled out
    // hides the field and returns false.
    for (const PlacedBand &band : PlaceBands(*this, viewHeightUnits(), VerticalScrollPosition())) {
        if (band.band != Band::Detail || band.row != row)
            continue;
        // Reopening the same item only moves the field, so the typed text and the cursor survive
        // scrolling.
        const bool sameItem = editor_->isVisible() && editRow_ == row && editColumn_ == o->name();
        editRow_ = row;
        editColumn_ = o->name();
        // Inside the column's border, which stays drawn while it edits.
        editor_->setGeometry(
            ObjectInsideRect(*o, band.top).translated(frameWidth() - UnitsToPixelsX(hscroll_), frameWidth()));
        if (!sameItem) {
            QFont font(ToQString(o->get("font.face")));
            const long height = Long(o->get("font.height"));
            // A negative height is in points, turned into pixels at 96 per 72: -10 gives 13 px. A
            // positive height is in window units. The size is never below 1 px.
            font.setPixelSize(std::max(1, height < 0 ? static_cast<int>(-height * 96 / 72) : UnitsToPixelsY(static_cast<int>(height))));
            font.setWeight(static_cast<QFont::Weight>(std::clamp(Long(o->get("font.weight")), 100L, 900L)));
            editor_->setFont(font);
            // A char(n) column takes at most n characters, typed or pasted.
            const int number = dataObject().columnNumber(o->name());
            const ColumnDef *column = number > 0 ? &dataObject().columns()[static_cast<size_t>(number - 1)] : nullptr;
            // Columns other than non-empty char columns get 32767, the largest length QLineEdit
            // takes.
            editor_->setMaxLength(column && column->type == ColumnType::Char && column->width > 0 ? column->width
                                                                                                  : 32767);
            editor_->setText(ToQString(GetItemString(row, editColumn_)));
            editor_->selectAll();
        }
        editor_->show();
        // Focus is taken only if the control or the field already has it, or nothing has it, so a
        // script that moves the field does not pull focus from another control.
        if (hasFocus() || editor_->hasFocus() || QApplication::focusWidget() == nullptr)
            editor_->setFocus(Qt::OtherFocusReason);
        return true;
    }
    editor_->hide();
    return false;
}

void DataWindow::moveEdit(bool forward)
{
    // The text is taken before moving, so each field's value is stored as Tab leaves it.
    AcceptText();
    const auto columns = tabColumns();
    if (columns.empty() || editRow_ < 1)
        return;
    auto it = std::find(columns.begin(), columns.end(), editColumn_);
    long row = editRow_;
    // A column not in the tab order counts as index 0.
    size_t index = it == columns.end() ? 0 : static_cast<size_t>(it - columns.begin());
    // Example with columns a, b, c on row 3 of 5: forward from c goes to a on row 4, and backward
    // from a goes to c on row 2. On the last row, forward from c wraps to a on the same row; on
    // row 1, backward from a wraps to c on row 1.
    if (forward) {
        if (++index == columns.size()) {
            index = 0;
            row = row < RowCount() ? row + 1 : row;
        }
    } else if (index-- == 0) {
        index = columns.size() - 1;
        row = row > 1 ? row - 1 : row;
    }
    if (row != GetRow())
        ScrollToRow(row);
    startEdit(row, columns[index]);
}

void DataWindow::closeEdit()
{
    editor_->hide();
    // With editRow_ at 0, AcceptText does nothing until startEdit opens the field again.
    editRow_ = 0;
    editColumn_.clear();
}

long DataWindow::AcceptText()
{
    // There is nothing to take when the field is closed, its row was removed or its column is
    // gone; 1 reports success.
    if (!editor_->isVisible() || editRow_ < 1 || editRow_ > RowCount() || !dataObject().columnNumber(editColumn_))
        return 1;
    const String typed = FromQString(editor_->text());
    const Value current = GetItem(editRow_, editColumn_);
    if (current.toString() == typed && !(current.isNull() && !typed.empty()))
        return 1; // nothing typed: the item keeps its value and its status
    // An empty field stores null rather than an empty text.
    return SetItem(editRow_, editColumn_, typed.empty() ? Value() : Value(typed));
}

} // namespace runtime
