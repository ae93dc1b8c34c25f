// The Qt widgets the binder builds that Qt does not have as such, and the conversions of
// twips, colours and fonts to Qt's units.
#pragma once

#include <QAbstractTableModel>
#include <QClipboard>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <QStringList>
#include <QTableView>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <limits>
#include <unordered_map>
#include <vector>

#include "ui/controls.h"

namespace ui::qt {

// Called before QApplication: on X the windows hand their pixels to the display server over
// its socket, not in shared memory, which would make each repaint of a place flushed since the
// server last answered wait for it (a round trip and two thread switches on each step of the
// slide rule). Measured on a virtual X server: a window opens for less, a whole window drawn
// again costs some 0.5 ms more. A setting the user made stays.
void preferSocketPixels();

// &HBBGGRR, or one of the platform's system colours (high bit set) in its classic value.
QColor toQColor(ui::Color color);

// The model's font for the screen, its size kept within what can be drawn.
QFont toScreenFont(ui::Font font);

// Twips to pixels at one logical resolution.
class Twips {
public:
    explicit Twips(double pixelsPerTwip) : k_(pixelsPerTwip > 0 ? pixelsPerTwip : 1.0 / 15) {}
    double pixelsPerTwip() const { return k_; }
    int px(double twips) const;
    // Edges are rounded, not sizes, so that controls that touch in twips touch on screen.
    QRect rect(const ui::Rect& r) const;
    QSize size(int width, int height) const;
    double twips(double pixels) const { return pixels / k_; }

private:
    double k_;
};

// The top-level window of a form. Closing asks the model; a user's resize is reported.
class FormWindow : public QWidget {
public:
    FormWindow();
    std::function<void()> onCloseBox;
    std::function<void(QSize)> onUserResize;
    // The control a widget of this window was drawn for, while its form is open; else nullptr.
    std::function<const ui::Control*(const QObject*)> controlOf;
    // Painted, not set in the palette: a new window palette would reach every child and give
    // each a new style cache key, so that a window whose colour keeps changing keeps growing.
    void setBackground(const QColor& color);
    const QColor& background() const { return background_; }
    // The picture drawn from the top-left corner of the client area.
    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QColor background_;
    QPixmap picture_;
};

// Whether a caption reads as a number to the user ("-1.5E-10", "3,600.", "0."): such a
// caption is never broken over lines, where its first line would read as another number.
bool readsAsNumber(const QString& caption);

// One line of text in `width` pixels on `device`: in the design font while it fits, else in a
// smaller one down to a readable floor, and beyond that cut short with an ellipsis after its
// start (before a number's exponent, which stays).
struct FittedText {
    QFont font;
    QString text;
};
FittedText fitText(const QString& text, const QFont& design, int width, const QPaintDevice* device);

// A label showing its caption whole: a caption that reads as a number stays on one line
// whatever the wrapping, and one line wider than the label is fitted (fitText). A wrapped
// caption taller than the label takes a smaller font down to the readable floor; beyond that
// only its lines that fit whole show (a label sized to show its first line only), or, for a
// label that keeps its end in view, an ellipsis and the last words that fit in that font.
class LabelWidget : public QLabel {
public:
    explicit LabelWidget(QWidget* parent);
    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption);
    const QFont& designFont() const { return design_; }
    void setDesignFont(const QFont& font);
    bool wraps() const { return wrap_; }  // as designed; see wordWrap() for what is drawn
    void setWraps(bool wrap);
    bool keepsEnd() const { return keepsEnd_; }
    void setKeepsEnd(bool keepsEnd);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();
    FittedText fitLines(int width, int height) const;
    QString caption_;
    QFont design_;
    bool wrap_ = true;
    bool keepsEnd_ = false;
};

// A widget that Enter and Space press as they press a button, though it is none: a picture
// that takes a click, the packaged document. `press` does what a click does; unset, the
// widget only shows. Assistive tools press it through it.
class Pressable {
public:
    std::function<void()> press;

protected:
    ~Pressable() = default;
};

// A one-line text box that, while the user is not editing it, shows a text wider than the
// box fitted (fitText) rather than scrolled to wherever the caret last was.
class EditWidget : public QLineEdit, public Pressable {
public:
    explicit EditWidget(QWidget* parent);
    const QFont& designFont() const { return design_; }
    void setDesignFont(const QFont& font);
    // The text as drawn now: the whole text, or its start and an ellipsis.
    const QString& shownText() const { return shown_; }
    // The width the text is drawn in.
    int textWidth() const;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void fit();
    QFont design_;
    QString shown_;
};

// Takes a line edit's pastes (Ctrl+V, Shift+Insert, its menu, the middle button's selection)
// from `source`, the room left in the box given, in place of Qt's own reads of the clipboard,
// which wait on its owner without a bound. Nothing usable ("") leaves the box as it was.
// Installed on the edit, it goes with it.
class PasteFilter : public QObject {
public:
    using Source = std::function<QString(QClipboard::Mode, qsizetype room)>;
    PasteFilter(QLineEdit* edit, Source source);
    void paste(QClipboard::Mode mode = QClipboard::Clipboard);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showMenu(const QPoint& at);
    QLineEdit* edit_;
    Source source_;
};

// A caption broken into lines the classic way when it does not fit the width: greedily at
// blanks only, a word wider than the width kept whole on a line of its own, blanks at a break
// dropped and those at either end kept; a line break in the caption breaks too. '&' mnemonic
// markers stay in the lines but take no width. Empty for an empty caption.
QStringList wrapCaption(const QString& caption, const QFontMetrics& metrics, int width);

// A command button drawn the classic way: the caption wrapped to the face and centred
// both ways; graphical with a picture, the picture centred (scaled down to fit) above it.
// Graphical, its face is its back colour, solid within the style's bevel.
class PictureButton : public QPushButton {
public:
    explicit PictureButton(QWidget* parent);
    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }
    // Invalid: the style's own face. Kept out of the palette, so that the bevel's cached
    // pixmaps are shared by every colour.
    void setFaceColor(const QColor& color);
    const QColor& faceColor() const { return faceColor_; }
    // The room for the picture: the face less the bevel, and less the caption's lines.
    QSize pictureRoom() const;
    // The caption's lines and font at the present width: a caption that reads as a number
    // is one line, fitted (fitText); any other is wrapped in the button's font.
    QStringList captionLines() const;
    QFont captionFont() const;
    // Where the first caption line's box starts: the lines centred on the face, or resting on
    // its bottom under the picture.
    long long captionTop() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Caption {
        QString text;
        QFont design;
        int width = 0;
        QStringList lines;
        QFont font;
    };
    QRect face() const;
    FittedText fittedNumber() const;
    const Caption& caption() const;
    QPixmap picture_;
    QColor faceColor_;
    mutable std::optional<Caption> caption_;
};

// An option button whose caption wraps beside its indicator when it does not fit.
class OptionWidget : public QRadioButton {
public:
    explicit OptionWidget(QWidget* parent);
    QStringList captionLines() const;
    // Where the caption goes, beside the indicator.
    QRect captionRect() const;
    // Graphical, its disabled look is one the program designs (the equations' chosen kind lies
    // over its button as a disabled copy): drawn readable, never greyed.
    bool graphical() const { return graphical_; }
    void setGraphical(bool graphical);

protected:
    void initStyleOption(QStyleOptionButton* option) const override;
    void paintEvent(QPaintEvent* event) override;
    // Anywhere on the control, the classic way, so that a wrapped line takes clicks too.
    bool hitButton(const QPoint& pos) const override;

private:
    bool graphical_ = false;
};

class ImageWidget;

// A frame. Bordered, a group box with its caption; borderless, a flat area of its back
// colour with neither caption nor the style's shading. One widget, so either can follow the other.
// It may draw pictures laid on it itself (stage): their widgets stay hidden to Qt, so that
// moving one costs a repaint of what it covered and covers, with none of the region work
// over the window that moving a widget costs, and pictures moved together are painted and
// flushed once. Staged pictures lie beneath its other children, in their stacking order.
class FrameWidget : public QGroupBox {
public:
    explicit FrameWidget(QWidget* parent);
    ~FrameWidget() override;
    bool bordered() const { return bordered_; }
    void setBordered(bool bordered);
    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption);

    void stage(ImageWidget* picture);
    // A staged picture's place, picture, look, stacking or visibility changed: what it covered
    // and covers now waits for paintStaged().
    void restage(ImageWidget* picture);
    // Paints at once what restage() left, rather than on a posted update.
    void paintStaged();
    // The topmost staged picture shown at `at`, in the frame's coordinates.
    ImageWidget* pictureAt(QPoint at) const;
    // The staged picture a mouse event of the frame goes to: the one under the pointer, but
    // while a button is held the one it was pressed on, as Qt gives a widget's own events.
    ImageWidget* pictureFor(const QMouseEvent& event);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Staged {
        ImageWidget* picture;
        QRect drawn;  // where it was last drawn; empty while hidden
    };
    bool shift(const Staged& s, const QRect& now);
    ImageWidget* shownHere(QObject* child) const;  // a staged picture of this frame, shown
    bool bordered_ = true;
    QString caption_;
    std::vector<Staged> staged_;
    QRegion unpainted_;
    bool holding_ = false;  // a button is held since a press on the frame
    QPointer<ImageWidget> held_;
};

// A line between two points of the widget, for a LineShape.
class LineWidget : public QWidget {
public:
    explicit LineWidget(QWidget* parent);
    void setLine(QPointF from, QPointF to, QColor color, int width, Qt::PenStyle style);
    QPointF from() const { return from_; }
    QPointF to() const { return to_; }
    QColor color() const { return color_; }
    int lineWidth() const { return width_; }
    Qt::PenStyle style() const { return style_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointF from_, to_;
    QColor color_;
    int width_ = 1;
    Qt::PenStyle style_ = Qt::SolidLine;
};

// A drawing area: its back colour, its picture, then its recorded drawing.
class DrawingWidget : public QFrame {
public:
    DrawingWidget(QWidget* parent, const ui::DrawingArea& area, double pixelsPerTwip);
    void setPicture(const QPixmap& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const ui::DrawingArea& area_;
    double pixelsPerTwip_;
    QPixmap picture_;
};

// The keyboard focus on a widget whose style shows none: a frame inside `around`.
void drawFocusFrame(QPainter& painter, const QWidget& widget, const QRect& around);


// An invisible area that takes clicks (the packaged document's container); framed while it
// has the keyboard focus.
class ClickArea : public QWidget, public Pressable {
public:
    explicit ClickArea(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A picture control; framed while it has the keyboard focus (a picture that takes a click).
// A picture without a transparent pixel is kept in an opaque format, which is copied rather
// than blended; while such a picture covers the whole control, what lies beneath it is not
// painted (a moving picture repaints only itself and the strip it leaves).
class ImageWidget : public QLabel, public Pressable {
public:
    explicit ImageWidget(QWidget* parent);
    void setPicture(const QPixmap& picture);
    // Whether its picture covers it now; called after a change of frame, stretch or alignment.
    void updateOpaque();
    // Drawn by the frame it lies on (FrameWidget::stage), hidden to Qt; shown as the model says.
    FrameWidget* stage() const { return stage_; }
    bool shownOnStage() const { return shownOnStage_; }
    void setShownOnStage(bool shown) { shownOnStage_ = shown; }
    // Draws `part` (in its own coordinates) as its paint event would.
    void drawPicture(QPainter& painter, const QRect& part);
    // Where its pixels hide what lies beneath it, in its own coordinates, as updateOpaque found.
    QRect opaqueRect() const { return opaque_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Placement {
        QRect room, at;            // the room inside frame and margin; where the picture goes
        bool asIs = false;         // drawn pixel for pixel, not through QLabel
        bool coversWhole = false;  // and opaque over every pixel of the widget
    };
    Placement place(const QPixmap& shown) const;
    friend class FrameWidget;
    FrameWidget* stage_ = nullptr;
    bool shownOnStage_ = false;
    QRect opaque_;
};

// What a grid cell shows of its text in `room` (pixels inside its margins): the text as it is
// where it fits, wrapped at blanks when the cell is tall enough for more lines; else on one
// line, fitted (fitText), so that a number is never cut where a smaller type shows it whole.
struct CellText {
    QFont font;
    QString text;
    bool wrap = true;
};
CellText fitCell(const QString& text, const QFont& font, QSize room, const QPaintDevice* device);

// The width of one-line texts in one font on one device, as QFontMetrics::horizontalAdvance
// gives it, from the advance of each printable ASCII character and of each pair of them, each
// shaped once: hundreds of figures are measured in a fraction of the time they take shaped one
// by one. Exact where the font's shaping of such text goes pair by pair (kerning), as it does
// for figures; a text with any other character is shaped whole.
class FigureWidths {
public:
    FigureWidths(const QFont& font, const QPaintDevice* device);
    int width(const QString& text);

private:
    long long shaped(const QString& text) const;  // in 64ths of a pixel, as Qt sums advances
    // Printable ASCII only, by its offset from the blank. Tables, not maps: a schedule's
    // columns are measured figure by figure.
    static constexpr int Printable = 0x7f - 0x20;
    static constexpr long long Unmeasured = std::numeric_limits<long long>::min();
    long long single(char16_t c);
    long long pair(char16_t a, char16_t b);
    QFontMetricsF metrics_;
    QFontMetrics whole_;
    std::vector<long long> singles_, pairs_;
};

// Whether fitCell shows a figure (digits, blanks, signs, commas and points) as it stands, on
// one line, answered from its glyphs' widths rather than a layout: a schedule's cells are not
// shaped once more before they are drawn. False where a layout must decide.
class FigureFit {
public:
    FigureFit(const QFont& font, const QPaintDevice* device);
    static bool isFigure(const QString& text);
    bool fits(const QString& text, QSize room);

private:
    FigureWidths widths_;
    int lineHeight_;  // of one line as fitCell lays it out
};

// A grid's cells for a QTableView, read from the model on demand. The shape is cached, so
// that the view sees it change only through refresh().
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(const ui::Grid& grid, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A column's heading is the text of its fixed rows, a row's that of its fixed columns:
    // what assistive tools read as the cell's headers.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Takes the grid's new shape or content.
    void refresh();
    // A cell's text as the grid holds it.
    const std::string& text(int row, int col) const;
    // The grid's current cell (Row, Col); invalid outside the present shape.
    QModelIndex current() const;
    // The fixed rows and columns within the present shape.
    int fixedRows() const;
    int fixedCols() const;

private:
    bool fixed(int row, int col) const;
    const ui::Grid& grid_;
    int rows_ = 0, cols_ = 0;
};

// A grid's view: its cells show their texts as fitCell says; while it has the keyboard focus
// its current cell is framed. Its fixed rows and columns stay in view while its cells scroll:
// each is a copy of the view laid over its edge (and one over the corner) that scrolls only
// along it.
class GridView : public QTableView {
public:
    explicit GridView(QWidget* parent);
    void setModel(QAbstractItemModel* model) override;
    // The width a column needs on screen for every number in it to show whole in its own
    // type; 0 when it holds no number.
    int numbersWidth(int column) const;
    // The views over the fixed rows, the fixed columns and their corner; hidden when there are none.
    QTableView* fixedRowsView() const { return top_; }
    QTableView* fixedColsView() const { return left_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QTableView* makeFrozen();
    void layoutFrozen();
    FigureWidths& figureWidths(const QFont& font) const;
    mutable std::map<QString, FigureWidths> figures_;  // by QFont::key()
    QTableView* top_;
    QTableView* left_;
    QTableView* corner_;
};

}  // namespace ui::qt
