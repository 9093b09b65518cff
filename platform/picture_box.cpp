/*
 * A framed drawing surface that keeps an offscreen image of its contents area, with positions
 * given in twips and drawn in pixels. Each drawing call first saves the area it touches to the
 * optional record for Restore, then paints into the image through a painter opened on first use,
 * then asks for one repaint. image() closes that painter and refits the image to the contents size
 * and device pixel ratio, keeping the old pixels, so code must call it before using image_
 * directly. The paint event shows the image, then a multiplied tint with its number layer, a cross
 * marker and a focus mark. Presses are reported as MouseDown and KeyDown, with Shift, Ctrl and Alt
 * bits.
 */
#include "picture_box.h"

#include "twips.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScreen>

#include <cmath>

namespace platform {

namespace {

// The cross's arms reach this many pixels from its point, and leave this many free round it.
constexpr int CrossArm = 8;
constexpr int CrossGap = 3;

// Each button is one bit, 1, 2 or 4; any other button gives 0.
int ButtonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

// Shift, Ctrl and Alt as bits 1, 2 and 4; Ctrl+Alt gives 6.
int ShiftCode(Qt::KeyboardModifiers modifiers)
{
    return (modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0) |
           (modifiers.testFlag(Qt::ControlModifier) ? 2 : 0) |
           (modifiers.testFlag(Qt::AltModifier) ? 4 : 0);
}

Qt::PenStyle PenStyle(int drawStyle)
{
    // Every other style, solid included, draws a solid line.
    switch (drawStyle) {
    case PictureBox::Dotted:
        return Qt::DotLine;
    case PictureBox::DashDot:
        return Qt::DashDotLine;
    default:
        return Qt::SolidLine;
    }
}

} // namespace

PictureBox::PictureBox(QWidget* parent) : QFrame(parent)
{
    // contentsRect lies inside this two-pixel frame, which is why image coordinates are offset by
    // contentsRect().topLeft().
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setFocusPolicy(Qt::StrongFocus);
}

PictureBox::~PictureBox() = default;

const QImage& PictureBox::image()
{
    // The painter must be closed before image_ may be replaced below.
    endPainting();
    const QSize inside = contentsRect().size();
    const qreal ratio = devicePixelRatioF();
    // The image is rebuilt when either its logical size or its ratio differs. New area takes the
    // window colour, and old pixels are kept from the top left, cut off if the image shrinks.
    if (image_.deviceIndependentSize() != QSizeF(inside) || image_.devicePixelRatio() != ratio) {
        QImage resized(inside * ratio, QImage::Format_RGB32);
        resized.setDevicePixelRatio(ratio);
        resized.fill(palette().color(QPalette::Window));
        if (!image_.isNull()) {
            QPainter copy(&resized);
            copy.drawImage(QPoint(0, 0), image_);
        }
        image_ = std::move(resized);
    }
    return image_;
}

QPainter& PictureBox::painter()
{
    if (!painter_) {
        // Fits the image first, so the painter opens on the current size.
        image();
        painter_.emplace(&image_);
    }
    return *painter_;
}

const QPen& PictureBox::pen(QRgb color)
{
    // One pen kept per style: the trapezoids alternate edge and leg, line by line.
    const Qt::PenStyle style = PenStyle(drawStyle_);
    // Slot 0 is solid, 1 dotted, 2 dash-dot. A kept pen is rebuilt only when its colour, width or
    // style changed.
    QPen& kept = pens_[style == Qt::DotLine ? 1 : style == Qt::DashDotLine ? 2 : 0];
    if (kept.style() != style || kept.width() != drawWidth_ || kept.color() != QColor(color))
        kept = QPen(QColor(color), drawWidth_, style, Qt::FlatCap);
    return kept;
}

void PictureBox::endPainting()
{
    painter_.reset();
}

void PictureBox::drawn()
{
    // Many drawing calls between paints ask for one update; paintEvent clears the flag.
    if (!updatePending_) {
        updatePending_ = true;
        update(contentsRect());
    }
}

void PictureBox::keep(QRect area)
{
    // Saved before drawing, so the record holds the pixels as they were.
    if (record_)
        record_->Save(image_, area);
}

void PictureBox::Restore(const PixelRecord& record)
{
    image();
    record.RestoreInto(image_);
    drawn();
}

void PictureBox::Cls()
{
    image();
    // Saves the whole image before it is erased. erasures_ counts each Cls.
    keep(QRect(QPoint(0, 0), image_.deviceIndependentSize().toSize()));
    image_.fill(palette().color(QPalette::Window));
    ++erasures_;
    drawn();
}

void PictureBox::PSet(float x, float y)
{
    PSet(x, y, ForeColor().rgb());
}

void PictureBox::PSet(float x, float y, QRgb color)
{
    const int px = ToPixel(x);
    const int py = ToPixel(y);
    QPainter& p = painter();
    // The saved square reaches drawWidth_ on each side, beyond the dot's half width.
    keep(QRect(px - drawWidth_, py - drawWidth_, 2 * drawWidth_ + 1, 2 * drawWidth_ + 1));
    // Widths 0 and 1 both set the one pixel.
    if (drawWidth_ <= 1) {
        p.fillRect(QRect(px, py, 1, 1), QColor(color));
        drawn();
        return;
    }
    // The pixels whose centres lie within half the width of the dot's centre: the centre of the
    // point's pixel for an odd width, its top left corner for an even one.
    // Rows that span the same pixels are filled as one rectangle.
    const double radius = drawWidth_ / 2.0;
    const double centre = drawWidth_ % 2 ? 0.5 : 0.0;
    const QColor fill(color);
    QRect band;
    // Width 3 gives radius 1.5 and centre 0.5, so dy equals row. Rows -1 to 1 each give a half
    // width of at least 1.1, which spans columns -1 to 1, and rows ±2 fall outside. The result is
    // one 3×3 band. Width 2 likewise gives columns -1 to 0 on rows -1 and 0, a 2×2 band.
    for (int row = -drawWidth_; row <= drawWidth_; ++row) {
        const double dy = row + 0.5 - centre;
        if (dy * dy > radius * radius)
            continue;
        const double half = std::sqrt(radius * radius - dy * dy);
        const int first = static_cast<int>(std::ceil(centre - 0.5 - half));
        const int last = static_cast<int>(std::floor(centre - 0.5 + half));
        const QRect span(px + first, py + row, last - first + 1, 1);
        if (!band.isNull() && span.left() == band.left() && span.right() == band.right() &&
            span.top() == band.bottom() + 1) {
            band.setBottom(span.bottom());
            continue;
        }
        if (!band.isNull())
            p.fillRect(band, fill);
        band = span;
    }
    if (!band.isNull())
        p.fillRect(band, fill);
    drawn();
}

void PictureBox::Line(float x1, float y1, float x2, float y2, QRgb color)
{
    QPainter& p = painter();
    const QPoint from(ToPixel(x1), ToPixel(y1));
    const QPoint to(ToPixel(x2), ToPixel(y2));
    const int reach = drawWidth_ + 1;
    // normalized because the ends may come in any order. The margin covers the pen's width round
    // both ends.
    keep(QRect(from, to).normalized().adjusted(-reach, -reach, reach, reach));
    p.setPen(pen(color));
    p.drawLine(QPointF(from), QPointF(to));
    drawn();
}

float PictureBox::Height() const
{
    // Unlike ScaleWidth and ScaleHeight, this counts the whole widget with its frame.
    return static_cast<float>(height() * TwipsPerPixel);
}

float PictureBox::ScaleWidth() const
{
    return static_cast<float>(contentsRect().width() * TwipsPerPixel);
}

float PictureBox::ScaleHeight() const
{
    return static_cast<float>(contentsRect().height() * TwipsPerPixel);
}

void PictureBox::ShowCross(float x, float y)
{
    const QRect before = crossArea();
    cross_ = QPoint(ToPixel(x), ToPixel(y));
    // Repaints where the cross was and where it now is; `before` is empty when none was shown.
    update(before | crossArea());
}

void PictureBox::HideCross()
{
    if (!cross_)
        return;
    // crossArea needs cross_, so the repaint is asked for before it is reset.
    update(crossArea());
    cross_.reset();
}

std::optional<QPointF> PictureBox::Cross() const
{
    if (!cross_)
        return std::nullopt;
    return QPointF(*cross_ * TwipsPerPixel);
}

void PictureBox::ShowTint(const std::vector<QPointF>& corners, const std::vector<int>& numbers,
                          Shade clockwise, Shade anticlockwise)
{
    // Any earlier tint is cleared and repainted away first.
    HideTint();
    std::vector<QPoint> pixels;
    pixels.reserve(corners.size());
    for (const QPointF& c : corners)
        pixels.emplace_back(ToPixel(c.x()), ToPixel(c.y()));
    // A polygon that covers no pixel's centre tints nothing, and has no numbers.
    const Shade shades[2] = {clockwise, anticlockwise};
    tint_ = tintLayers_.colourLayer(pixels, contentsRect().size(), shades, tinted_, tintWindings_);
    // No pixel covered means a null tint, and then no number layer is made.
    if (tint_.isNull())
        return;
    numberImage_ = tintLayers_.numberLayer(pixels, numbers, contentsRect().size(),
                                           devicePixelRatioF(), font(), numbers_);
    // Widens the tinted rectangle to the placed numbers, so they are repainted and hit-tested by
    // paintTint.
    for (const auto& placed : numbers_)
        tinted_ |= placed.second;
    // tinted_ is in contents coordinates; update takes widget coordinates.
    update(tinted_.translated(contentsRect().topLeft()));
}

void PictureBox::HideTint()
{
    if (tint_.isNull())
        return;
    update(tinted_.translated(contentsRect().topLeft()));
    tint_ = QImage();
    numberImage_ = QImage();
    tinted_ = QRect();
    tintWindings_ = 0;
    numbers_.clear();
}

QImage PictureBox::Picture()
{
    // A copy, so the tint painted on it leaves image_ untouched. At 96 logical dpi and ratio 1
    // this gives 96 / 0.0254 ≈ 3780 dots per metre.
    QImage picture = image().copy();
    const qreal inchesPerMetre = 1 / 0.0254;
    const int dotsPerMetre =
        qRound(screen()->logicalDotsPerInch() * devicePixelRatioF() * inchesPerMetre);
    picture.setDotsPerMeterX(dotsPerMetre);
    picture.setDotsPerMeterY(dotsPerMetre);
    QPainter p(&picture);
    paintTint(p, QRect(QPoint(0, 0), contentsRect().size()));
    return picture;
}

void PictureBox::CopyPicture()
{
    QGuiApplication::clipboard()->setImage(Picture());
}

void PictureBox::paintTint(QPainter& painter, const QRect& area) const
{
    if (tint_.isNull() || !area.intersects(tinted_))
        return;
    // Multiply darkens the drawing by the tint colours, and white leaves it as it was. The numbers
    // then go over it normally.
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    painter.drawImage(area, tint_, area);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const qreal ratio = numberImage_.devicePixelRatio();
    // The number layer has its own pixel ratio, so its source rectangle is scaled by that ratio.
    painter.drawImage(QRectF(area), numberImage_,
                      QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio));
}

QRect PictureBox::crossArea() const
{
    if (!cross_)
        return {};
    // A 17-pixel square, 2 × 8 + 1, centred on the point, moved into widget coordinates.
    return QRect(*cross_ - QPoint(CrossArm, CrossArm), QSize(2 * CrossArm + 1, 2 * CrossArm + 1))
        .translated(contentsRect().topLeft());
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    // Lets the next drawn() call ask for an update again.
    updatePending_ = false;
    const QRect inside = contentsRect();
    // The repaint rectangle is clipped to the contents and moved into image coordinates; a repaint
    // of the frame alone stops here.
    const QRect area = (event->rect() & inside).translated(-inside.topLeft());
    if (area.isEmpty())
        return;
    const QImage& drawing = image();
    const qreal ratio = drawing.devicePixelRatio();
    QPainter p(this);
    p.translate(inside.topLeft());
    // The image is in device pixels, so the source rectangle is the area times the ratio.
    p.drawImage(QRectF(area), drawing,
                QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio));
    paintTint(p, area);
    // Keeps the cross and the focus mark off the frame.
    p.setClipRect(QRect(QPoint(0, 0), inside.size()));
    if (cross_ && area.intersects(crossArea().translated(-inside.topLeft()))) {
        // Arms with a gap round the point, so that the dot under it shows whole.
        const QColor magenta(255, 0, 255);
        for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            // The rectangle spanning both ends: a QRect from the far end back to the near one
            // would be normalized one pixel short at each end.
            const QRect from(*cross_ + d * CrossGap, QSize(1, 1));
            const QRect to(*cross_ + d * CrossArm, QSize(1, 1));
            // For d = (1, 0) this fills x + 3 to x + 8, six pixels, leaving the point and two
            // pixels on each side free.
            p.fillRect(from | to, magenta);
        }
    }
    if (focusMarked_ && hasFocus()) {
        // Dotted, a pixel inside the border: black dots between white ones show over any ink.
        const QRect mark(QPoint(1, 1), inside.size() - QSize(3, 3));
        p.setPen(Qt::white);
        p.drawRect(mark);
        QPen dots(Qt::black, 1, Qt::CustomDashLine, Qt::FlatCap);
        // One black pixel, then one gap through which the white drawn beneath shows.
        dots.setDashPattern({1, 1});
        p.setPen(dots);
        p.drawRect(mark);
    }
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    HideCross();
    // A press removes any keyboard focus mark.
    if (focusMarked_) {
        focusMarked_ = false;
        update();
    }
    // floor maps a fractional position to the pixel that holds it. Only presses inside the
    // contents are reported, in twips from the contents' top left.
    const QPoint pixel(static_cast<int>(std::floor(event->position().x())),
                       static_cast<int>(std::floor(event->position().y())));
    const QRect inside = contentsRect();
    if (inside.contains(pixel)) {
        const QPoint at = pixel - inside.topLeft();
        emit MouseDown(ButtonCode(event->button()), ShiftCode(event->modifiers()),
                       static_cast<float>(at.x() * TwipsPerPixel),
                       static_cast<float>(at.y() * TwipsPerPixel));
    }
    // The frame's own handling still runs, so the press also takes the focus.
    QFrame::mousePressEvent(event);
}

void PictureBox::keyPressEvent(QKeyEvent* event)
{
    // Copies the picture with its tint to the clipboard and sends no KeyDown.
    if (event->matches(QKeySequence::Copy)) {
        CopyPicture();
        event->accept();
        return;
    }
    const int key = event->key();
    const bool press = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    // Holding Space or Enter sends one KeyDown; other keys repeat.
    if (!(press && event->isAutoRepeat()))
        emit KeyDown(key, ShiftCode(event->modifiers()));
    // Every key is accepted, so none reaches the window.
    event->accept();
}

// The focus mark shows for a focus that came from the keyboard, none for one from a press; it
// stays as it was for a focus back from another window or a menu.
void PictureBox::focusInEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        focusMarked_ = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
    QFrame::focusInEvent(event);
}

void PictureBox::focusOutEvent(QFocusEvent* event)
{
    // Losing the focus hides the cross.
    HideCross();
    QFrame::focusOutEvent(event);
}

} // namespace platform
