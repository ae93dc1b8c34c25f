#include "ui/qt/widgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QPainter>
#include <QResizeEvent>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QHelpEvent>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "numeric/text.h"
#include "ui/qt/metrics.h"
#include "ui/qt/render.h"
#include "ui/qt/whole_text.h"

namespace ui::qt {

void preferSocketPixels()
{
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
}

QColor toQColor(ui::Color color)
{
    if (color & 0x80000000u) {
        // The platform's system colours, in the classic scheme the windows were drawn for.
        switch (color & 0xFFu) {
        case 0x00:                             // scroll bars
        case 0x0A:                             // active border
        case 0x0B: color = 0xC0C0C0; break;   // inactive border
        case 0x01: color = 0x808000; break;   // desktop
        case 0x02: color = 0x800000; break;   // active title bar
        case 0x03: color = 0x808080; break;   // inactive title bar
        case 0x05: color = 0xFFFFFF; break;   // window background
        case 0x09: color = 0xFFFFFF; break;   // title bar text
        case 0x0C: color = 0x808080; break;   // application workspace
        case 0x0D: color = 0x800000; break;   // highlight
        case 0x0E: color = 0xFFFFFF; break;   // highlight text
        case 0x10: color = 0x808080; break;   // button shadow
        case 0x11: color = 0x808080; break;   // grey text
        case 0x14: color = 0xFFFFFF; break;   // 3D highlight
        case 0x18: color = 0xE1FFFF; break;   // tool tip background
        case 0x04:                             // menu
        case 0x0F:                             // button face
        case 0x16: color = 0xC0C0C0; break;   // 3D light
        default: color = 0x000000; break;     // the text colours, and the rest
        }
    }
    return QColor(ui::red(color), ui::green(color), ui::blue(color));
}

namespace {

// Qt's own widget size limit; coordinates beyond it would overflow Qt's integer geometry.
constexpr double PixelLimit = QWIDGETSIZE_MAX;

int roundToInt(double v)
{
    if (!std::isfinite(v))
        return 0;
    return static_cast<int>(std::lround(std::clamp(v, -PixelLimit, PixelLimit)));
}

}  // namespace

int Twips::px(double twips) const
{
    return roundToInt(twips * k_);
}

QRect Twips::rect(const ui::Rect& r) const
{
    const int left = px(r.Left);
    const int top = px(r.Top);
    const int right = px(static_cast<double>(r.Left) + r.Width);
    const int bottom = px(static_cast<double>(r.Top) + r.Height);
    return QRect(left, top, std::max(right - left, 0), std::max(bottom - top, 0));
}

QSize Twips::size(int width, int height) const
{
    return QSize(std::max(px(width), 0), std::max(px(height), 0));
}

QFont toScreenFont(ui::Font font)
{
    // Beyond the platform's largest size a font only costs memory.
    if (std::isfinite(font.Size))
        font.Size = std::clamp(font.Size, 1.0, 2048.0);
    return toQFont(font);
}

// ---- FormWindow ----

FormWindow::FormWindow()
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    // paintEvent covers every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FormWindow::setBackground(const QColor& color)
{
    background_ = color;
    update();
}

void FormWindow::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    update();
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    // The window stays until the model unloads the form.
    event->ignore();
    if (onCloseBox)
        onCloseBox();
}

void FormWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (onUserResize)
        onUserResize(event->size());
}

void FormWindow::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), background_.isValid() ? background_ : palette().color(QPalette::Window));
    if (!picture_.isNull())
        painter.drawPixmap(0, 0, picture_);
}

// ---- texts shown whole ----

namespace {
// Points: the smallest size a number is shrunk to before it is cut short instead.
constexpr double ReadableFloor = 8;
}  // namespace

namespace {

// Where a number's exponent ("E+05", "d-3", blanks after) starts, or -1. Scanned by hand: a
// regular expression here would load and compile its engine for a rarely taken path.
qsizetype exponentStart(const QString& text)
{
    const auto blank = [](QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
    const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    qsizetype i = text.size();
    while (i > 0 && blank(text[i - 1]))
        --i;
    const qsizetype digitsEnd = i;
    while (i > 0 && digit(text[i - 1]))
        --i;
    if (i == digitsEnd)
        return -1;
    if (i > 0 && (text[i - 1] == u'+' || text[i - 1] == u'-'))
        --i;
    if (i > 0 && QStringView(u"EeDd").contains(text[i - 1]))
        return i - 1;
    return -1;
}

}  // namespace

bool readsAsNumber(const QString& caption)
{
    return numeric::IsNumeric(caption.toStdString());
}

FittedText fitText(const QString& text, const QFont& design, int width, const QPaintDevice* device)
{
    const auto advance = [&](const QFont& font) { return QFontMetrics(font, device).horizontalAdvance(text); };
    const int wide = advance(design);
    if (wide <= width)
        return {design, text};
    QFont font = design;
    const double designSize = design.pointSizeF();
    if (designSize > 0 && width > 0) {
        const double floor = std::min(designSize, ReadableFloor);
        // From the proportional size down in quarter points: glyph widths do not scale exactly.
        double size = std::clamp(std::floor(designSize * width / wide * 4) / 4, floor, designSize);
        for (;;) {
            font.setPointSizeF(size);
            if (advance(font) <= width)
                return {font, text};
            if (size <= floor)
                break;
            size = std::max(size - 0.25, floor);
        }
    }
    // Cut short: the start stays, and so does a number's exponent, which gives its size.
    const QFontMetrics metrics(font, device);
    if (const qsizetype start = exponentStart(text); start >= 0 && readsAsNumber(text)) {
        const QString tail = text.mid(start);
        const QString head =
            metrics.elidedText(text.left(start), Qt::ElideRight, width - metrics.horizontalAdvance(tail));
        if (head.size() > 1)
            return {font, head + tail};
    }
    return {font, metrics.elidedText(text, Qt::ElideRight, std::max(width, 0))};
}

// ---- LabelWidget ----

LabelWidget::LabelWidget(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void LabelWidget::setCaption(const QString& caption)
{
    caption_ = caption;
    fit();
}

void LabelWidget::setDesignFont(const QFont& font)
{
    design_ = font;
    fit();
}

void LabelWidget::setWraps(bool wrap)
{
    wrap_ = wrap;
    fit();
}

void LabelWidget::setKeepsEnd(bool keepsEnd)
{
    keepsEnd_ = keepsEnd;
    fit();
}

void LabelWidget::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    fit();
}

FittedText LabelWidget::fitLines(int width, int height) const
{
    const auto tall = [&](const QFont& font, const QString& text) {
        return QFontMetrics(font, this).boundingRect(QRect(0, 0, std::max(width, 1), 1 << 20),
                                                     Qt::TextWordWrap | alignment(), text).height();
    };
    if (tall(design_, caption_) <= height)
        return {design_, caption_};
    QFont font = design_;
    const double designSize = design_.pointSizeF();
    for (double size = designSize - 0.25; designSize > 0 && size >= std::min(designSize, ReadableFloor); size -= 0.25) {
        font.setPointSizeF(size);
        if (tall(font, caption_) <= height)
            return {font, caption_};
    }
    if (keepsEnd_) {
        // An ellipsis and the end from the earliest word start that fits, else from the
        // earliest character (a last word wider than the label).
        const QString mark(QChar(0x2026));
        const auto fitsFrom = [&](qsizetype from) { return tall(font, mark + caption_.mid(from)) <= height; };
        std::vector<qsizetype> starts;
        for (qsizetype i = 1; i < caption_.size(); ++i)
            if (caption_[i - 1] == QLatin1Char(' ') && caption_[i] != QLatin1Char(' '))
                starts.push_back(i);
        const auto word = std::partition_point(starts.begin(), starts.end(), [&](qsizetype from) { return !fitsFrom(from); });
        qsizetype from = caption_.size();
        if (word != starts.end()) {
            from = *word;
        } else {
            qsizetype low = starts.empty() ? 1 : starts.back(), high = caption_.size();
            while (low < high) {
                const qsizetype mid = low + (high - low) / 2;
                if (fitsFrom(mid))
                    high = mid;
                else
                    low = mid + 1;
            }
            from = low;
        }
        return {font, mark + caption_.mid(from)};
    }
    // The words whose lines fit whole (a label sized to show only its first line).
    const QStringList words = caption_.split(QLatin1Char(' '));
    QString shown;
    for (qsizetype n = 1; n <= words.size(); ++n) {
        const QString head = words.mid(0, n).join(QLatin1Char(' '));
        if (tall(design_, head) > height)
            break;
        shown = head;
    }
    return {design_, shown.isEmpty() ? caption_ : shown};
}

void LabelWidget::fit()
{
    const bool oneLine = !wrap_ || readsAsNumber(caption_);
    if (wordWrap() == oneLine)
        setWordWrap(!oneLine);
    // QLabel stands a framed label's text in from its aligned sides, across and down alike, by
    // half an x unless told otherwise: down, no further than a line leaves room for, so that a
    // line the label holds is not pushed out of its bottom.
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    int indentation = 0;
    if (frameWidth() > 0) {
        const QFontMetrics metrics(design_, this);
        indentation = std::clamp(room.height() - metrics.height(), 0, metrics.horizontalAdvance(QLatin1Char('x')) / 2);
    }
    if (indent() != indentation)
        setIndent(indentation);
    FittedText fitted{design_, caption_};
    if (oneLine && !caption_.contains(QLatin1Char('\n')))
        fitted = fitText(caption_, design_, room.width() - indentation, this);
    else if (!oneLine && !caption_.isEmpty())
        fitted = fitLines(room.width() - indentation, room.height());
    if (keepsEnd_ && oneLine && fitted.text != caption_)
        fitted.text = QFontMetrics(fitted.font, this).elidedText(caption_, Qt::ElideLeft, std::max(room.width() - indentation, 0));
    if (font() != fitted.font)
        setFont(fitted.font);
    if (text() != fitted.text)
        setText(fitted.text);
    showWholeText(*this);
}

// ---- EditWidget ----

namespace {
// QLineEdit's own inner margin on each side, and the room it keeps for the caret.
constexpr int EditMargin = 2, CaretRoom = 2;
}  // namespace

EditWidget::EditWidget(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] { fit(); });
}

void EditWidget::setDesignFont(const QFont& font)
{
    design_ = font;
    fit();
}

int EditWidget::textWidth() const
{
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    return std::max(contents.width() - 2 * EditMargin - CaretRoom, 0);
}

PasteFilter::PasteFilter(QLineEdit* edit, Source source) : QObject(edit), edit_(edit), source_(std::move(source))
{
    edit->installEventFilter(this);
}

void PasteFilter::paste(QClipboard::Mode mode)
{
    if (edit_->isReadOnly())
        return;
    // Qt keeps what fits of a paste: only that is taken.
    const qsizetype room =
        std::max<qsizetype>(edit_->maxLength() - edit_->text().size() + edit_->selectedText().size(), 0);
    const QString pasted = source_(mode, room);
    if (!pasted.isEmpty())
        edit_->insert(pasted);
}

bool PasteFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != edit_)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
            paste();
            event->accept();
            return true;
        }
        return false;
    case QEvent::ContextMenu:
        showMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        event->accept();
        return true;
    case QEvent::MouseButtonRelease:
        // The middle button pastes the selection, where the desktop keeps one.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
            QGuiApplication::clipboard()->supportsSelection() && !edit_->isReadOnly()) {
            edit_->deselect();
            paste(QClipboard::Selection);
            event->accept();
            return true;
        }
        return false;
    default:
        return false;
    }
}

// Qt's own menu reads the clipboard, with no bound, only to grey its Paste: this one offers
// the same edits and reads the clipboard when Paste is chosen.
void PasteFilter::showMenu(const QPoint& at)
{
    QLineEdit* edit = edit_;
    QMenu menu(edit);
    const bool editable = !edit->isReadOnly();
    const bool selected = edit->hasSelectedText();
    const bool plain = edit->echoMode() == QLineEdit::Normal;
    const auto add = [&](const char* text, QKeySequence::StandardKey key, bool enabled, auto slot) {
        QAction* action = menu.addAction(QLineEdit::tr(text), edit, slot);
        action->setShortcut(key);
        action->setEnabled(enabled);
    };
    add("&Undo", QKeySequence::Undo, editable && edit->isUndoAvailable(), [edit] { edit->undo(); });
    add("&Redo", QKeySequence::Redo, editable && edit->isRedoAvailable(), [edit] { edit->redo(); });
    menu.addSeparator();
    add("Cu&t", QKeySequence::Cut, editable && selected && plain, [edit] { edit->cut(); });
    add("&Copy", QKeySequence::Copy, selected && plain, [edit] { edit->copy(); });
    add("&Paste", QKeySequence::Paste, editable, [this] { paste(); });
    add("Delete", QKeySequence::Delete, editable && selected, [edit] {
        if (edit->hasSelectedText())
            edit->del();
    });
    menu.addSeparator();
    add("Select All", QKeySequence::SelectAll, !edit->text().isEmpty() && edit->selectedText() != edit->text(),
        [edit] { edit->selectAll(); });
    menu.exec(at);
}

void EditWidget::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    fit();
}

void EditWidget::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    fit();
}

void EditWidget::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    fit();
}

void EditWidget::fit()
{
    // While the user edits, the text is his, in the design font, scrolled by Qt.
    const FittedText fitted = hasFocus() ? FittedText{design_, text()} : fitText(text(), design_, textWidth(), this);
    if (font() != fitted.font)
        setFont(fitted.font);
    if (shown_ != fitted.text) {
        shown_ = fitted.text;
        update();
    }
    showWholeText(*this);
}

void EditWidget::paintEvent(QPaintEvent* event)
{
    if (shown_ == text()) {
        QLineEdit::paintEvent(event);
        return;
    }
    // Cut short: the start, from the left edge, where Qt would show the caret's end.
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(contents.adjusted(EditMargin, 0, -EditMargin, 0), Qt::AlignLeft | Qt::AlignVCenter, shown_);
}

// ---- captions ----

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// The width of caption text as drawn with Qt::TextShowMnemonic: "&x" shows x, "&&" shows &.
int advance(const QFontMetrics& metrics, QStringView text)
{
    if (!text.contains(QLatin1Char('&')))
        return metrics.horizontalAdvance(text.toString());
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (++i == text.size())
                break;
        }
        shown += text[i];
    }
    return metrics.horizontalAdvance(shown);
}

// Where the wrapped lines go: one line height each, the block centred on `area` or, with
// `bottom`, resting on its bottom edge.
struct CaptionBlock {
    QStringList lines;
    int lineHeight = 1;
    long long top = 0;  // far out of the widget for a very long caption
    long long height() const { return static_cast<long long>(lines.size()) * lineHeight; }
};

CaptionBlock layoutCaption(QStringList lines, const QFontMetrics& metrics, const QRect& area, bool bottom)
{
    CaptionBlock block;
    // No lines, no font to load: a picture key without a caption measures nothing.
    block.lineHeight = lines.isEmpty() ? 1 : std::max(metrics.height(), 1);
    block.lines = std::move(lines);
    const long long height = block.height();
    block.top = bottom ? area.top() + area.height() - height : area.top() + (area.height() - height) / 2;
    return block;
}

// Draws the lines that fall in `clip`; the rest cost nothing however long the caption.
void drawCaption(QPainter& painter, const QStyle& style, const CaptionBlock& block, int left, int width,
                 Qt::Alignment horizontal, const QPalette& palette, bool enabled, QPalette::ColorRole role,
                 const QRect& clip)
{
    const long long first = std::max<long long>((static_cast<long long>(clip.top()) - block.top) / block.lineHeight, 0);
    for (long long i = first; i < block.lines.size(); ++i) {
        const long long y = block.top + i * block.lineHeight;
        if (y > clip.bottom())
            break;
        const QRect line(left, static_cast<int>(y), width, block.lineHeight);
        style.drawItemText(&painter, line, horizontal | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextDontClip,
                           palette, enabled, block.lines[static_cast<qsizetype>(i)], role);
    }
}

}  // namespace

QStringList wrapCaption(const QString& caption, const QFontMetrics& metrics, int width)
{
    QStringList lines;
    if (caption.isEmpty())
        return lines;
    QString text = caption;
    text.remove(QLatin1Char('\r'));
    for (QStringView paragraph : QStringView(text).split(QLatin1Char('\n'))) {
        QString line;
        int lineWidth = 0;
        qsizetype i = 0;
        const qsizetype n = paragraph.size();
        while (i < n) {
            const qsizetype blanksAt = i;
            while (i < n && isBlank(paragraph[i]))
                ++i;
            const qsizetype wordAt = i;
            while (i < n && !isBlank(paragraph[i]))
                ++i;
            const QStringView blanks = paragraph.mid(blanksAt, wordAt - blanksAt);
            const QStringView word = paragraph.mid(wordAt, i - wordAt);
            if (word.isEmpty()) {  // blanks at the end stay
                line += blanks;
                break;
            }
            const int added = advance(metrics, paragraph.mid(blanksAt, i - blanksAt));
            // Leading blanks are a place to break too, and then stand as an empty line.
            if ((!line.isEmpty() || !blanks.isEmpty()) && lineWidth + added > width) {
                lines << (std::all_of(line.cbegin(), line.cend(), isBlank) ? QString() : line);
                line = word.toString();
                lineWidth = advance(metrics, word);
            } else {
                line += blanks;
                line += word;
                lineWidth += added;
            }
        }
        lines << line;
    }
    return lines;
}

// ---- PictureButton ----

namespace {
constexpr int Bevel = 3;
}

PictureButton::PictureButton(QWidget* parent) : QPushButton(parent) {}

void PictureButton::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    update();
}

QRect PictureButton::face() const
{
    return rect().adjusted(Bevel, Bevel, -Bevel, -Bevel);
}

FittedText PictureButton::fittedNumber() const
{
    return fitText(text(), font(), face().width(), this);
}

const PictureButton::Caption& PictureButton::caption() const
{
    // Asked for by the picture's room, the whole-text check and each paint: laid out once
    // for each caption, font and width.
    const QString text = this->text();
    const int width = face().width();
    if (!caption_ || caption_->width != width || caption_->text != text || caption_->design != font()) {
        Caption c{text, font(), width, {}, font()};
        if (readsAsNumber(text)) {
            FittedText fitted = fittedNumber();
            c.lines = QStringList{fitted.text};
            c.font = fitted.font;
        } else {
            c.lines = wrapCaption(text, fontMetrics(), width);
        }
        caption_ = std::move(c);
    }
    return *caption_;
}

QStringList PictureButton::captionLines() const
{
    return caption().lines;
}

QFont PictureButton::captionFont() const
{
    return caption().font;
}

long long PictureButton::captionTop() const
{
    const QFontMetrics metrics(captionFont(), this);
    const QStringList lines = captionLines();
    const QRect inner = face();
    const CaptionBlock block = layoutCaption(lines, metrics, inner, !picture_.isNull());
    if (block.height() <= inner.height() || lines.isEmpty() || !picture_.isNull())
        return block.top;
    // Taller than the face: the ink, from the first line's capitals to the last line's
    // descenders, is centred instead, so that the bevel takes only the lines' empty margins.
    const long long inkTop = metrics.ascent() + metrics.tightBoundingRect(lines.front()).top();
    const long long inkBottom = (lines.size() - 1) * static_cast<long long>(block.lineHeight) + metrics.ascent() +
                                metrics.tightBoundingRect(lines.back()).bottom();
    return inner.top() + (inner.height() - (inkBottom - inkTop + 1)) / 2 - inkTop;
}

QSize PictureButton::pictureRoom() const
{
    const qsizetype lines = captionLines().size();
    const long long caption = lines == 0 ? 0 : static_cast<long long>(lines) * QFontMetrics(captionFont(), this).height();
    const QRect inner = face();
    return QSize(std::max(inner.width(), 0),
                 static_cast<int>(std::max<long long>(inner.height() - caption, 0)));
}

void PictureButton::setFaceColor(const QColor& color)
{
    faceColor_ = color;
    update();
}

namespace {

// The style keys the bevels it caches on the palette's identity, and every widget of a new
// window has palettes of its own: equal palettes share one instance here, so that a window
// opened again draws from the bevels already cached instead of adding new ones.
QPalette sharedPalette(const QPalette& palette)
{
    static std::vector<QPalette> shared;
    for (QPalette p : shared)
        if (p == palette) {
            p.setCurrentColorGroup(palette.currentColorGroup());  // disabled or inactive: its own
            return p;
        }
    if (shared.size() >= 64)  // the windows use a handful; never let it grow without bound
        shared.clear();
    shared.push_back(palette);
    return palette;
}

}  // namespace

void PictureButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.palette = sharedPalette(option.palette);
    option.text.clear();
    option.icon = QIcon();
    if (!faceColor_.isValid()) {
        // The bevel and the focus frame, as the style draws them.
        painter.drawControl(QStyle::CE_PushButton, option);
    } else {
        // The style's bevel in the application's palette, then the colour over all of the face.
        painter.fillRect(rect(), faceColor_);
        QStyleOptionButton bevel = option;
        bevel.palette = QApplication::palette(this);
        painter.drawControl(QStyle::CE_PushButtonBevel, bevel);
        painter.fillRect(rect().adjusted(Bevel - 1, Bevel - 1, 1 - Bevel, 1 - Bevel),
                         isDown() ? faceColor_.darker(115) : faceColor_);
        if (option.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(option);
            focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
            focus.backgroundColor = faceColor_;
            painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
    }

    const int shift = isDown() ? 1 : 0;  // the face moves as it is pressed
    const QRect inner = face().translated(shift, shift);
    const bool withPicture = !picture_.isNull();
    painter.setFont(captionFont());
    CaptionBlock caption = layoutCaption(captionLines(), painter.fontMetrics(), inner, withPicture);
    caption.top = captionTop() + shift;
    // Overlong words and lines are cut at the bevel, not drawn over it.
    const QRect clip = rect().adjusted(2, 2, -2, -2);
    painter.setClipRect(clip);
    if (withPicture) {
        const int captionHeight = static_cast<int>(std::min<long long>(caption.height(), inner.height()));
        const QRect room(inner.left(), inner.top(), inner.width(), std::max(inner.height() - captionHeight, 0));
        QSizeF size = picture_.deviceIndependentSize();
        if (size.width() > room.width() || size.height() > room.height())
            size.scale(QSizeF(room.size()), Qt::KeepAspectRatio);
        // On a device pixel, so that a picture drawn for this screen is copied pixel for pixel.
        const qreal ratio = devicePixelRatio();
        const auto onPixel = [ratio](qreal x) { return std::round(x * ratio) / ratio; };
        const QRectF target(QPointF(onPixel(room.left() + (room.width() - size.width()) / 2),
                                    onPixel(room.top() + (room.height() - size.height()) / 2)),
                            size);
        if (!target.isEmpty())
            painter.drawPixmap(target, picture_, QRectF(picture_.rect()));
    }
    if (isEnabled() || !faceColor_.isValid()) {
        drawCaption(painter, *style(), caption, inner.left(), inner.width(), Qt::AlignHCenter, option.palette,
                    isEnabled(), QPalette::ButtonText, clip);
        return;
    }
    // Disabled on a face of its own colour: etched, grey over white, readable on any colour.
    QPalette etched = option.palette;
    for (const auto& [ink, offset] : {std::pair{QColor(Qt::white), 1}, std::pair{QColor(0x80, 0x80, 0x80), 0}}) {
        etched.setColor(QPalette::ButtonText, ink);
        painter.translate(offset, offset);
        drawCaption(painter, *style(), caption, inner.left(), inner.width(), Qt::AlignHCenter, etched, true,
                    QPalette::ButtonText, clip.translated(-offset, -offset));
        painter.translate(-offset, -offset);
    }
}

// ---- OptionWidget ----

OptionWidget::OptionWidget(QWidget* parent) : QRadioButton(parent)
{
    // Its back colour is the window role the binder sets, not a button face.
    setBackgroundRole(QPalette::Window);
}

QRect OptionWidget::captionRect() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this);
}

QStringList OptionWidget::captionLines() const
{
    return wrapCaption(text(), fontMetrics(), captionRect().width());
}

bool OptionWidget::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);
}

void OptionWidget::setGraphical(bool graphical)
{
    if (graphical_ == graphical)
        return;
    graphical_ = graphical;
    update();
}

void OptionWidget::initStyleOption(QStyleOptionButton* option) const
{
    QRadioButton::initStyleOption(option);
    if (graphical_ && !isEnabled()) {
        option->state |= QStyle::State_Enabled;
        option->palette.setCurrentColorGroup(QPalette::Active);
    }
}

void OptionWidget::paintEvent(QPaintEvent* event)
{
    QStringList lines = captionLines();
    if (lines.size() <= 1) {  // one line: Qt's own drawing is the same
        QRadioButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    QStyleOptionButton indicator = option;
    indicator.rect = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this);
    painter.drawPrimitive(QStyle::PE_IndicatorRadioButton, indicator);

    const QRect area = captionRect();
    const CaptionBlock caption = layoutCaption(std::move(lines), fontMetrics(), area, false);
    drawCaption(painter, *style(), caption, area.left(), area.width(), Qt::AlignLeft, option.palette,
                (option.state & QStyle::State_Enabled) != 0, QPalette::WindowText, rect());
    if (option.state & QStyle::State_HasFocus) {
        // Around the lines, as Qt frames a single line.
        int widest = 0;
        for (const QString& line : caption.lines)
            widest = std::max(widest, advance(fontMetrics(), line));
        const long long top = std::max<long long>(caption.top, -1);
        const long long bottom = std::min<long long>(caption.top + caption.height(), height() + 1);
        const QRect text(area.left(), static_cast<int>(top), std::min(widest, area.width()),
                         static_cast<int>(std::max<long long>(bottom - top, 0)));
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = text.adjusted(-3, -2, 3, 2).intersected(rect());
        focus.backgroundColor = palette().color(QPalette::Window);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

// ---- LineWidget ----

LineWidget::LineWidget(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void LineWidget::setLine(QPointF from, QPointF to, QColor color, int width, Qt::PenStyle style)
{
    from_ = from;
    to_ = to;
    color_ = color;
    width_ = std::max(width, 1);
    style_ = style;
    update();
}

void LineWidget::paintEvent(QPaintEvent*)
{
    if (style_ == Qt::NoPen)
        return;
    QPainter painter(this);
    QPen pen(color_, width_, style_);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(from_, to_);
}

// ---- FrameWidget ----

FrameWidget::FrameWidget(QWidget* parent) : QGroupBox(parent)
{
    setAutoFillBackground(true);
}

void FrameWidget::setBordered(bool bordered)
{
    if (bordered_ == bordered)
        return;
    bordered_ = bordered;
    // An undrawn caption must not keep its mnemonic either.
    setTitle(bordered_ ? caption_ : QString());
    update();
}

void FrameWidget::setCaption(const QString& caption)
{
    caption_ = caption;
    setTitle(bordered_ ? caption_ : QString());
}

FrameWidget::~FrameWidget()
{
    // Its children outlive this part of it.
    for (const Staged& s : staged_)
        disconnect(s.picture, nullptr, this, nullptr);
}

void FrameWidget::stage(ImageWidget* picture)
{
    picture->stage_ = this;
    picture->hide();
    staged_.push_back({picture, QRect()});
    // It fills what its pictures leave bare itself, and hears the mouse for them.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    connect(picture, &QObject::destroyed, this, [this](QObject* gone) {
        auto it = std::find_if(staged_.begin(), staged_.end(), [gone](const Staged& s) { return s.picture == gone; });
        if (it == staged_.end())
            return;
        update(it->drawn);
        staged_.erase(it);
    });
}

void FrameWidget::restage(ImageWidget* picture)
{
    for (Staged& s : staged_)
        if (s.picture == picture) {
            const QRect now = picture->shownOnStage_ ? picture->geometry() : QRect();
            if (!shift(s, now)) {
                unpainted_ += s.drawn;
                unpainted_ += now;
            }
            s.drawn = now;
        }
}

bool FrameWidget::shift(const Staged& s, const QRect& now)
{
    // An opaque picture that only moved: its pixels are copied to their new place where they
    // are kept (on the display server, where it keeps them), and only what it leaves and the
    // pictures over it are painted and sent: a strip as wide as the step, for the slide across
    // the whole cover.
    if (!isVisible() || s.drawn.isEmpty() || now.size() != s.drawn.size() || now == s.drawn ||
        s.picture->opaqueRect() != s.picture->rect())
        return false;
    const QPoint by = now.topLeft() - s.drawn.topLeft();
    const QRect area = (s.drawn | now) & rect();
    const QRect to = area & area.translated(by);
    const QRect from = to.translated(-by);
    if (to.isEmpty() || !s.drawn.contains(from) || !now.contains(to) || unpainted_.intersects(from))
        return false;
    // A copy costs the program a second pass of its event loop (Qt posts an update for what it
    // leaves): worth it only where it spares more painting than it leaves. The hairline,
    // narrower than its step, is painted where it was and where it is.
    const auto pixels = [](const QRect& r) { return qint64(r.width()) * r.height(); };
    if (2 * pixels(to) <= pixels(area))
        return false;
    scroll(by.x(), by.y(), area);
    unpainted_ += QRegion(area) - to;
    // The pictures over it, in the stacking order of the frame's children: their pixels moved too.
    bool over = false;
    for (QObject* child : children()) {
        if (child == s.picture) {
            over = true;
            continue;
        }
        auto other = std::find_if(staged_.begin(), staged_.end(), [child](const Staged& o) { return o.picture == child; });
        if (!over || other == staged_.end())
            continue;
        unpainted_ += other->drawn & area;
        unpainted_ += (other->drawn & from).translated(by);
    }
    return true;
}

void FrameWidget::paintStaged()
{
    const QRegion region = unpainted_.intersected(rect());
    unpainted_ = QRegion();
    if (!region.isEmpty())
        repaint(region);
}

ImageWidget* FrameWidget::shownHere(QObject* child) const
{
    auto* picture = dynamic_cast<ImageWidget*>(child);
    return picture && picture->stage_ == this && picture->shownOnStage_ ? picture : nullptr;
}

ImageWidget* FrameWidget::pictureAt(QPoint at) const
{
    const QObjectList& below = children();
    for (auto it = below.rbegin(); it != below.rend(); ++it)
        if (ImageWidget* picture = shownHere(*it); picture && picture->geometry().contains(at))
            return picture;
    return nullptr;
}

ImageWidget* FrameWidget::pictureFor(const QMouseEvent& event)
{
    const QEvent::Type type = event.type();
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    if (press && (event.buttons() & ~event.button()) == Qt::NoButton) {
        holding_ = true;  // the first button down
        held_ = pictureAt(event.position().toPoint());
    } else if (!press && type != QEvent::MouseButtonRelease && event.buttons() == Qt::NoButton) {
        holding_ = false;  // its release went elsewhere
    }
    ImageWidget* to = holding_ ? held_.data() : pictureAt(event.position().toPoint());
    if (type == QEvent::MouseButtonRelease && event.buttons() == Qt::NoButton)
        holding_ = false;
    return to;
}

bool FrameWidget::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && !staged_.empty()) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (ImageWidget* picture = pictureAt(help->pos()); picture && !picture->toolTip().isEmpty()) {
            QToolTip::showText(help->globalPos(), picture->toolTip(), this, picture->geometry());
            return true;
        }
    }
    return QGroupBox::event(event);
}

void FrameWidget::paintEvent(QPaintEvent* event)
{
    unpainted_ -= event->region();
    if (staged_.empty()) {
        // Borderless: the filled background is all there is.
        if (bordered_)
            QGroupBox::paintEvent(event);
        return;
    }
    // The back colour where no opaque picture lies, as the filled background would be; a
    // border over it.
    QRegion bare = event->region();
    if (!bordered_)
        for (const Staged& s : staged_)
            if (s.picture->shownOnStage_)
                bare -= s.picture->opaqueRect().translated(s.picture->pos());
    QPainter painter(this);
    for (const QRect& r : bare)
        painter.fillRect(r, palette().brush(backgroundRole()));
    if (bordered_) {
        painter.end();
        QGroupBox::paintEvent(event);
        painter.begin(this);
    }
    for (QObject* child : children()) {
        ImageWidget* picture = shownHere(child);
        if (!picture)
            continue;
        const QRect part = event->rect().intersected(picture->geometry());
        if (part.isEmpty())
            continue;
        painter.save();
        painter.translate(picture->pos());
        picture->drawPicture(painter, part.translated(-picture->pos()));
        painter.restore();
    }
}

// ---- DrawingWidget ----

DrawingWidget::DrawingWidget(QWidget* parent, const ui::DrawingArea& area, double pixelsPerTwip)
    : QFrame(parent), area_(area), pixelsPerTwip_(pixelsPerTwip)
{
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
}

void DrawingWidget::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    update();
}

void DrawingWidget::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect client = contentsRect();
    painter.setClipRect(client);
    painter.translate(client.topLeft());
    if (!picture_.isNull())
        painter.drawPixmap(0, 0, picture_);
    ui::qt::render(painter, area_.ops(), pixelsPerTwip_);
}

// ---- ClickArea ----

void drawFocusFrame(QPainter& painter, const QWidget& widget, const QRect& around)
{
    QPen pen(widget.palette().color(QPalette::Active, QPalette::Highlight), 2);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(around).adjusted(1, 1, -1, -1));
    painter.restore();
}

ClickArea::ClickArea(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void ClickArea::paintEvent(QPaintEvent*)
{
    if (!hasFocus())
        return;
    QPainter painter(this);
    drawFocusFrame(painter, *this, rect());
}

// ---- ImageWidget ----

ImageWidget::ImageWidget(QWidget* parent) : QLabel(parent) {}

namespace {

bool hasTransparentPixel(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return false;
    const QImage argb = image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_ARGB32_Premultiplied
                            ? image
                            : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return true;
    }
    return false;
}

}  // namespace

void ImageWidget::setPicture(const QPixmap& picture)
{
    QPixmap shown = picture;
    if (!picture.isNull() && picture.hasAlphaChannel()) {
        const QImage image = picture.toImage();
        if (!hasTransparentPixel(image)) {
            shown = QPixmap::fromImage(image.convertToFormat(QImage::Format_RGB32));
            shown.setDevicePixelRatio(picture.devicePixelRatio());
        }
    }
    setPixmap(shown);
    updateOpaque();
}

ImageWidget::Placement ImageWidget::place(const QPixmap& shown) const
{
    Placement p;
    p.room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    if (shown.isNull())
        return p;
    const qreal ratio = shown.devicePixelRatio();
    const QSize size = (QSizeF(shown.size()) / ratio).toSize();
    p.at = QStyle::alignedRect(QGuiApplication::layoutDirection(), QStyle::visualAlignment(layoutDirection(), alignment()),
                               size, p.room);
    // Stretched to the size it was drawn at, a picture drawn for this screen is drawn as it is.
    // At a fractional ratio a part of it would start between device pixels: QLabel draws it whole.
    p.asIs = ratio == devicePixelRatio() && ratio == std::round(ratio) && shown.size() == size * int(ratio) &&
             isEnabled() && (!hasScaledContents() || size == p.room.size()) && frameShape() == QFrame::NoFrame;
    p.coversWhole = p.asIs && !shown.hasAlphaChannel() && p.room == rect() && p.at.contains(p.room);
    return p;
}

void ImageWidget::updateOpaque()
{
    const QPixmap shown = pixmap();
    const Placement p = place(shown);
    opaque_ = p.asIs && !shown.hasAlphaChannel() ? p.at.intersected(p.room) : QRect();
    const bool opaque = p.coversWhole;
    if (testAttribute(Qt::WA_OpaquePaintEvent) != opaque)
        setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

void ImageWidget::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    updateOpaque();
}

void ImageWidget::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        updateOpaque();
}

namespace {

// Only the part asked for, where QLabel would put it: a wide picture handed over whole for a
// strip of it costs a blit of it all, shared out to worker threads, and the slide rule asks
// for a strip on each of its moves.
void drawAsIs(QPainter& painter, const QPixmap& shown, const QRect& at, const QRect& room, const QRect& asked)
{
    const QRect part = at.intersected(room).intersected(asked);
    // In bands of a few rows: Qt shares a larger blit out to its worker threads, whose
    // waking costs more than the blit. The part is in logical pixels, the picture's in its
    // own (a whole number of them to each).
    const int ratio = static_cast<int>(shown.devicePixelRatio());
    const int Band = std::max(16 / std::max(ratio, 1), 1);
    for (int y = part.top(); y <= part.bottom(); y += Band) {
        const QRect band(part.left(), y, part.width(), std::min(Band, part.bottom() + 1 - y));
        const QRect from(band.topLeft() - at.topLeft(), band.size());
        painter.drawPixmap(band.topLeft(), shown, QRect(from.topLeft() * ratio, from.size() * ratio));
    }
}

}  // namespace

void ImageWidget::drawPicture(QPainter& painter, const QRect& part)
{
    const QPixmap shown = pixmap();
    const Placement p = place(shown);
    if (p.asIs)
        drawAsIs(painter, shown, p.at, p.room, part);
    else
        render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
}

void ImageWidget::paintEvent(QPaintEvent* event)
{
    const QPixmap shown = pixmap();
    const Placement p = place(shown);
    if (!stage_ && testAttribute(Qt::WA_OpaquePaintEvent) && !p.coversWhole) {
        // Changed since it was last told (a frame, a stretch): what lies beneath shows again.
        setAttribute(Qt::WA_OpaquePaintEvent, false);
        if (QWidget* parent = parentWidget())
            parent->update(geometry());
    }
    if (p.asIs) {
        QPainter painter(this);
        drawAsIs(painter, shown, p.at, p.room, event->rect());
    } else {
        QLabel::paintEvent(event);
    }
    if (!hasFocus())
        return;
    QPainter painter(this);
    drawFocusFrame(painter, *this, rect());
}

// ---- GridView ----

CellText fitCell(const QString& text, const QFont& font, QSize room, const QPaintDevice* device)
{
    const QFontMetrics metrics(font, device);
    const QRect needed = metrics.boundingRect(QRect(0, 0, std::max(room.width(), 1), 1 << 20), Qt::TextWordWrap, text);
    if (needed.width() <= room.width() && needed.height() <= room.height())
        return {font, text, true};
    const FittedText fitted = fitText(text, font, room.width(), device);
    return {fitted.font, fitted.text, false};
}

namespace {

class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (option->rect.isEmpty() || option->text.isEmpty())
            return;
        const QWidget* view = option->widget;
        const QStyle* style = view ? view->style() : QApplication::style();
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        const QSize room = option->rect.size() - QSize(2 * margin, 0);
        if (figureFits(option->text, option->font, room, view)) {
            // What fitCell answers for it, without laying it out.
            option->fontMetrics = QFontMetrics(option->font);
            return;
        }
        const CellText shown = fitCell(option->text, option->font, room, view);
        option->font = shown.font;
        option->fontMetrics = QFontMetrics(shown.font);
        option->text = shown.text;
        if (!shown.wrap)
            option->features &= ~QStyleOptionViewItem::WrapText;
    }

private:
    bool figureFits(const QString& text, const QFont& font, QSize room, const QWidget* view) const
    {
        if (!FigureFit::isFigure(text))
            return false;
        auto it = fits_.find(font.key());
        if (it == fits_.end())
            it = fits_.try_emplace(font.key(), font, view).first;
        return it->second.fits(text, room);
    }
    mutable std::map<QString, FigureFit> fits_;  // by QFont::key()
};

}  // namespace

FigureFit::FigureFit(const QFont& font, const QPaintDevice* device)
    : widths_(font, device),
      lineHeight_(QFontMetrics(font, device)
                      .boundingRect(QRect(0, 0, 1 << 20, 1 << 20), Qt::TextWordWrap, QStringLiteral("0"))
                      .height())
{
}

bool FigureFit::isFigure(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= '0' && u <= '9') || u == ',' || u == '.' || u == '-' || u == '+' || u == ' '))
            return false;
    }
    return true;
}

bool FigureFit::fits(const QString& text, QSize room)
{
    // A pixel to spare, whatever the rounding of the laid-out width.
    return lineHeight_ <= room.height() && widths_.width(text) + 1 <= room.width();
}

FigureWidths::FigureWidths(const QFont& font, const QPaintDevice* device)
    : metrics_(font, device), whole_(font, device), singles_(Printable, Unmeasured), pairs_(Printable * Printable, Unmeasured)
{
}

long long FigureWidths::shaped(const QString& text) const
{
    return std::llround(metrics_.horizontalAdvance(text) * 64);
}

long long FigureWidths::single(char16_t c)
{
    long long& w = singles_[static_cast<size_t>(c - 0x20)];
    if (w == Unmeasured)
        w = shaped(QString(QChar(c)));
    return w;
}

long long FigureWidths::pair(char16_t a, char16_t b)
{
    long long& w = pairs_[static_cast<size_t>((a - 0x20) * Printable + (b - 0x20))];
    if (w == Unmeasured) {
        const QChar both[] = {QChar(a), QChar(b)};
        w = shaped(QString(both, 2));
    }
    return w;
}

int FigureWidths::width(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return whole_.horizontalAdvance(text);
    if (text.isEmpty())
        return 0;
    // Each character's advance, and between neighbours what their pair adds or takes (kerning).
    long long sum = single(text[0].unicode());
    for (qsizetype i = 1; i < text.size(); ++i) {
        const char16_t a = text[i - 1].unicode(), b = text[i].unicode();
        sum += pair(a, b) - single(a);
    }
    return static_cast<int>((sum + 32) >> 6);  // rounded as Qt rounds its sum
}

FigureWidths& GridView::figureWidths(const QFont& font) const
{
    auto it = figures_.find(font.key());
    if (it == figures_.end())
        it = figures_.try_emplace(font.key(), font, this).first;
    return it->second;
}

int GridView::numbersWidth(int column) const
{
    const QAbstractItemModel* cells = model();
    if (!cells)
        return 0;
    int widest = 0;
    FigureWidths& plain = figureWidths(font());
    const auto* grid = dynamic_cast<const GridModel*>(cells);
    for (int row = 0; row < cells->rowCount(); ++row) {
        const QModelIndex at = cells->index(row, column);
        // A grid's own texts are read as they stand, not converted twice.
        if (grid && !numeric::IsNumeric(grid->text(row, column)))
            continue;
        const QString text = at.data().toString();
        if (!grid && !readsAsNumber(text))
            continue;
        const QVariant cellFont = at.data(Qt::FontRole);
        widest = std::max(widest, (cellFont.isValid() ? figureWidths(cellFont.value<QFont>()) : plain).width(text));
    }
    if (widest == 0)
        return 0;
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return widest + 2 * margin + (showGrid() ? 1 : 0);
}

void GridView::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    if (!hasFocus() || !currentIndex().isValid())
        return;
    QPainter painter(viewport());
    drawFocusFrame(painter, *this, visualRect(currentIndex()));
}

// The view has a current cell only while it has the focus: Qt tells assistive tools that the
// current cell has the focus, and moves theirs to each new one, so a grid its window fills
// through Row and Col would take it from the control that has it. The grid's own current cell
// is the model's.
void GridView::focusInEvent(QFocusEvent* event)
{
    if (auto* grid = dynamic_cast<GridModel*>(model()); grid && selectionModel()) {
        const bool scrolls = hasAutoScroll();
        setAutoScroll(false);
        selectionModel()->setCurrentIndex(grid->current(), QItemSelectionModel::NoUpdate);
        setAutoScroll(scrolls);
    }
    QTableView::focusInEvent(event);
    viewport()->update();
}

void GridView::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    if (selectionModel())
        selectionModel()->clearCurrentIndex();
    viewport()->update();
}

// ---- GridModel ----

GridModel::GridModel(const ui::Grid& grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid)
{
    rows_ = grid.Rows();
    cols_ = grid.Cols();
}

QModelIndex GridModel::current() const
{
    return index(grid_.Row(), grid_.Col());
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : cols_;
}

bool GridModel::fixed(int row, int col) const
{
    return row < grid_.FixedRows() || col < grid_.FixedCols();
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row(), col = index.column();
    // Out of the grid's present shape, cell() answers an empty cell.
    const ui::Grid::Cell& cell = grid_.cell(row, col);
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(cell.text);
    case Qt::BackgroundRole:
        return toQColor(cell.backColor.value_or(fixed(row, col) ? grid_.BackColorFixed : grid_.BackColor()));
    case Qt::ForegroundRole:
        return toQColor(grid_.ForeColor());
    case Qt::TextAlignmentRole: {
        const ui::Alignment a = cell.alignment.value_or(grid_.alignment());
        const Qt::Alignment h = a == ui::Alignment::Right    ? Qt::AlignRight
                                : a == ui::Alignment::Center ? Qt::AlignHCenter
                                                             : Qt::AlignLeft;
        return static_cast<int>(h | Qt::AlignVCenter);
    }
    case Qt::FontRole:
        if (cell.fontSize && std::isfinite(*cell.fontSize) && *cell.fontSize > 0) {
            ui::Font f = grid_.font();
            f.Size = *cell.fontSize;
            return toScreenFont(f);
        }
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return fixed(index.row(), index.column()) ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const bool across = orientation == Qt::Horizontal;
    if (section < 0 || section >= (across ? cols_ : rows_))
        return {};
    QStringList parts;
    for (int k = 0; k < (across ? fixedRows() : fixedCols()); ++k) {
        const QString text =
            QString::fromStdString((across ? grid_.cell(k, section) : grid_.cell(section, k)).text).simplified();
        if (!text.isEmpty())
            parts << text;
    }
    return parts.join(QLatin1Char(' '));
}

void GridModel::refresh()
{
    if (grid_.Rows() != rows_ || grid_.Cols() != cols_) {
        beginResetModel();
        rows_ = grid_.Rows();
        cols_ = grid_.Cols();
        endResetModel();
        return;
    }
    if (rows_ > 0 && cols_ > 0)
        emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1));
}

const std::string& GridModel::text(int row, int col) const
{
    return grid_.cell(row, col).text;
}

int GridModel::fixedRows() const
{
    return std::clamp(grid_.FixedRows(), 0, rows_);
}

int GridModel::fixedCols() const
{
    return std::clamp(grid_.FixedCols(), 0, cols_);
}

GridView::GridView(QWidget* parent) : QTableView(parent)
{
    setItemDelegate(new CellDelegate(this));
    top_ = makeFrozen();
    left_ = makeFrozen();
    corner_ = makeFrozen();
    // Each copy follows the view's own scrolling along its edge.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, top_->horizontalScrollBar(), &QScrollBar::setValue);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, left_->verticalScrollBar(), &QScrollBar::setValue);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int size) {
        for (QTableView* v : {top_, left_, corner_})
            v->setColumnWidth(col, size);
        layoutFrozen();
    });
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int row, int, int size) {
        for (QTableView* v : {top_, left_, corner_})
            v->setRowHeight(row, size);
        layoutFrozen();
    });
}

QTableView* GridView::makeFrozen()
{
    auto* v = new QTableView(this);
    v->setItemDelegate(new CellDelegate(v));
    v->setFocusPolicy(Qt::NoFocus);
    v->setFrameShape(QFrame::NoFrame);
    v->horizontalHeader()->hide();
    v->verticalHeader()->hide();
    v->horizontalHeader()->setMinimumSectionSize(0);
    v->verticalHeader()->setMinimumSectionSize(0);
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setSelectionMode(QAbstractItemView::NoSelection);
    // A click on a fixed cell is the grid's click.
    connect(v, &QTableView::clicked, this, &QTableView::clicked);
    connect(v, &QTableView::doubleClicked, this, &QTableView::doubleClicked);
    v->hide();
    return v;
}

void GridView::setModel(QAbstractItemModel* model)
{
    QTableView::setModel(model);
    for (QTableView* v : {top_, left_, corner_}) {
        v->setModel(model);
        v->setShowGrid(showGrid());
    }
    if (model) {
        connect(model, &QAbstractItemModel::modelReset, this, [this] { layoutFrozen(); });
        connect(model, &QAbstractItemModel::dataChanged, this, [this] { layoutFrozen(); });
    }
    layoutFrozen();
}

void GridView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    layoutFrozen();
}

void GridView::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    top_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    left_->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

void GridView::layoutFrozen()
{
    auto* grid = dynamic_cast<GridModel*>(model());
    const int rows = grid ? grid->fixedRows() : 0, cols = grid ? grid->fixedCols() : 0;
    int height = 0, width = 0;
    for (int r = 0; r < rows; ++r)
        height += rowHeight(r);
    for (int c = 0; c < cols; ++c)
        width += columnWidth(c);
    const QRect area = viewport()->geometry();
    height = std::min(height, area.height());
    width = std::min(width, area.width());
    const auto place = [](QTableView* v, bool shown, QRect r) {
        v->setGeometry(r);
        v->setVisible(shown && !r.isEmpty());
    };
    place(top_, rows > 0, {area.left(), area.top(), area.width(), height});
    place(left_, cols > 0, {area.left(), area.top(), width, area.height()});
    place(corner_, rows > 0 && cols > 0, {area.left(), area.top(), width, height});
    top_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    left_->verticalScrollBar()->setValue(verticalScrollBar()->value());
    top_->raise();
    left_->raise();
    corner_->raise();
}

}  // namespace ui::qt
