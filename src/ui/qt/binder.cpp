#include "ui/qt/binder.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "ui/input.h"
#include "ui/qt/accessible.h"
#include "ui/qt/metrics.h"
#include "ui/qt/pictures.h"
#include "ui/qt/render.h"
#include "ui/qt/whole_text.h"

namespace ui::qt {

// One control and what was last given to its widget.
struct Binder::Item {
    ui::Control* control = nullptr;
    Window* window = nullptr;
    QWidget* widget = nullptr;  // nullptr for a timer
    QTimer* timer = nullptr;
    GridModel* grid = nullptr;
    bool multiLine = false;
    const ui::Label* namer = nullptr;  // the label that names it for assistive tools
    std::optional<ui::Font> font;
    std::map<int, QRgb> colors;          // palette role -> colour set on the widget
    std::string picture;                 // key and size of the pixmap shown
    QSize pictureSize;
    int selStart = -1, selLength = -1;  // text box selection last exchanged with the model
    int topRow = -1;                     // grid's TopRow last applied
    bool pressed = false, doubleClicked = false;
    bool refusedPress = false;  // its release is swallowed with it
};

// One open form and what was last given to its window.
struct Binder::Window {
    ui::Form* form = nullptr;
    FormWindow* widget = nullptr;
    std::vector<std::unique_ptr<Item>> items;
    std::optional<QString> caption;
    std::optional<QRgb> back;
    std::optional<std::string> picture;
    QSize pictureSize;
    std::optional<QSize> client;
    std::optional<QPoint> position;
    std::optional<ui::FormBorder> border;
};

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

constexpr int MaxWindow = 16384;  // pixels, each way
constexpr int MaxPicture = 4096;  // pixels asked of a drawn picture, each way

double screenPixelsPerTwip()
{
    double dpi = 96;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        if (std::isfinite(screen->logicalDotsPerInch()) && screen->logicalDotsPerInch() > 0)
            dpi = screen->logicalDotsPerInch();
    return dpi / ui::TwipsPerInch;
}

// The classic names the windows use, for fonts that toQFont does not map itself.
void addFontSubstitutes()
{
    static const bool once = [] {
        const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
        const QStringList mono{QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")};
        const QStringList serif{QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")};
        for (const char* name : {"MS Sans Serif", "Microsoft Sans Serif", "Arial", "Helvetica", "Tahoma", "Verdana",
                                 "System", "Small Fonts"})
            QFont::insertSubstitutions(QString::fromLatin1(name), sans);
        for (const char* name : {"Courier", "Courier New", "Fixedsys", "Terminal", "Lucida Console"})
            QFont::insertSubstitutions(QString::fromLatin1(name), mono);
        for (const char* name : {"Times New Roman", "Times", "MS Serif"})
            QFont::insertSubstitutions(QString::fromLatin1(name), serif);
        return true;
    }();
    (void)once;
}

Qt::Alignment horizontal(ui::Alignment a)
{
    return a == ui::Alignment::Right ? Qt::AlignRight : a == ui::Alignment::Center ? Qt::AlignHCenter : Qt::AlignLeft;
}

int shiftMask(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? ui::keys::ShiftMask : 0) | (m & Qt::ControlModifier ? ui::keys::CtrlMask : 0) |
           (m & Qt::AltModifier ? ui::keys::AltMask : 0);
}

int mouseButton(Qt::MouseButton b)
{
    return b == Qt::LeftButton ? 1 : b == Qt::RightButton ? 2 : b == Qt::MiddleButton ? 4 : 0;
}

int mouseButtons(Qt::MouseButtons b)
{
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

// The platform's key code for a Qt key (US layout for the punctuation keys); 0 when none.
int keyCode(const QKeyEvent& e)
{
    const int key = e.key();
    const bool keypad = e.modifiers() & Qt::KeypadModifier;
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return keypad ? 96 + (key - Qt::Key_0) : key;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return ui::keys::Backspace;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return ui::keys::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return ui::keys::Return;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return ui::keys::Escape;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return ui::keys::Left;
    case Qt::Key_Up: return ui::keys::Up;
    case Qt::Key_Right: return ui::keys::Right;
    case Qt::Key_Down: return ui::keys::Down;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return ui::keys::Delete;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    case Qt::Key_Asterisk: return keypad ? 106 : 56;
    case Qt::Key_Plus: return keypad ? 107 : 187;
    case Qt::Key_Minus: return keypad ? 109 : 189;
    case Qt::Key_Period: return keypad ? 110 : 190;
    case Qt::Key_Slash: return keypad ? 111 : 191;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return 186;
    case Qt::Key_Equal: return 187;
    case Qt::Key_Comma:
    case Qt::Key_Less: return 188;
    case Qt::Key_Underscore: return 189;
    case Qt::Key_Greater: return 190;
    case Qt::Key_Question: return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return 222;
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_ParenRight: return '0';
    default: return 0;
    }
}

// A line control's style: its numbers are a drawing's, one higher, with 0 for none.
Qt::PenStyle linePenStyle(int borderStyle, int width)
{
    if (borderStyle == ui::lineStyle::Transparent)
        return Qt::NoPen;
    return penStyle(borderStyle == ui::lineStyle::InsideSolid ? 0 : borderStyle - 1, width);
}

// The character a key types, as the model's KeyPress sees it; 0 when it types none.
int keyAscii(const QKeyEvent& e)
{
    switch (e.key()) {
    case Qt::Key_Backspace: return ui::keys::Backspace;
    case Qt::Key_Return:
    case Qt::Key_Enter: return ui::keys::Return;
    case Qt::Key_Escape: return ui::keys::Escape;
    case Qt::Key_Delete: return 0;
    default: break;
    }
    const QString text = e.text();
    const auto points = text.toUcs4();
    if (points.size() == 1 && points[0] != 127 && points[0] > 0 && points[0] <= 0x10FFFF)
        return static_cast<int>(points[0]);
    if ((e.modifiers() & Qt::ControlModifier) && e.key() >= Qt::Key_A && e.key() <= Qt::Key_Z)
        return e.key() - Qt::Key_A + 1;
    return 0;
}

// Whether the model's own text editing took the key: the focused, editable text box.
bool modelEdited(const ui::Form& form, int key)
{
    const ui::Control* c = form.ActiveControl();
    if (!c || c->kind() != ui::Kind::TextBox || !c->reachable() || static_cast<const ui::TextBox*>(c)->Locked())
        return false;
    return key == ui::keys::Backspace || (key >= 32 && key < 127);
}

bool isNavigation(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End: return true;
    default: return false;
    }
}

// What a key does to the focused scroll bar, the platform's way: Left and Up step towards the
// left or top end, Right and Down towards the other, the page keys by a page, Home and End go
// to the ends. Qt's own horizontal bar runs Left and Right backwards.
QAbstractSlider::SliderAction scrollAction(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up: return QAbstractSlider::SliderSingleStepSub;
    case Qt::Key_Right:
    case Qt::Key_Down: return QAbstractSlider::SliderSingleStepAdd;
    case Qt::Key_PageUp: return QAbstractSlider::SliderPageStepSub;
    case Qt::Key_PageDown: return QAbstractSlider::SliderPageStepAdd;
    case Qt::Key_Home: return QAbstractSlider::SliderToMinimum;
    case Qt::Key_End: return QAbstractSlider::SliderToMaximum;
    default: return QAbstractSlider::SliderNoAction;
    }
}

// UTF-8 byte offsets (the model's) and UTF-16 positions (Qt's) in one text.
int toQtPosition(const std::string& text, int bytes)
{
    const size_t n = std::min(static_cast<size_t>(std::max(bytes, 0)), text.size());
    return static_cast<int>(QString::fromUtf8(text.data(), static_cast<qsizetype>(n)).size());
}

int toModelPosition(const QString& text, int position)
{
    return static_cast<int>(text.left(std::clamp<qsizetype>(position, 0, text.size())).toUtf8().size());
}

// The model's value for a scroll bar position and back: Min sits at the top or left end,
// also when Min exceeds Max and the bar runs backwards.
int toQtScroll(const ui::ScrollBar& bar, int value)
{
    if (bar.Min() <= bar.Max())
        return value;
    return static_cast<int>(static_cast<long long>(bar.Min()) + bar.Max() - value);
}

int toModelScroll(const ui::ScrollBar& bar, int position)
{
    return toQtScroll(bar, position);  // the mapping is its own inverse
}

}  // namespace

template <class F>
void Binder::forward(ui::Form& form, F&& event)
{
    if (applying_)
        return;
    pullSelection(form);
    event();
    sync();
}

Binder::Binder(ui::Desktop& desktop, const PictureRegistry& pictures, QObject* parent)
    : QObject(parent), desktop_(desktop), pictures_(pictures), twips_(screenPixelsPerTwip())
{
    addFontSubstitutes();
    installAccessibleInterfaces();
    // The model decides when the program ends, not the last visible window.
    QApplication::setQuitOnLastWindowClosed(false);
    quit = [] { QCoreApplication::quit(); };
    desktop_.setObserver(this);
}

Binder::~Binder()
{
    applying_ = true;  // nothing reaches the model while the widgets go
    desktop_.setObserver(nullptr);
    for (auto& [form, window] : windows_) {
        for (auto& item : window->items)
            if (item->widget)
                drop(*item);
        delete window->widget;
    }
    for (const QPointer<QWidget>& w : dying_)
        delete w.data();
}

// ---- lookup ----

Binder::Window* Binder::find(const ui::Form* form) const
{
    auto it = windows_.find(form);
    return it == windows_.end() ? nullptr : it->second.get();
}

Binder::Item* Binder::find(const ui::Control* control) const
{
    auto it = items_.find(control);
    return it == items_.end() ? nullptr : it->second;
}

Binder::Item* Binder::find(const QObject* widget) const
{
    auto it = byWidget_.find(widget);
    return it == byWidget_.end() ? nullptr : it->second;
}

ui::Form* Binder::formOf(const QObject* widget) const
{
    if (Item* item = find(widget))
        return &item->control->form();
    auto it = byWindow_.find(widget);
    return it == byWindow_.end() ? nullptr : it->second->form;
}

QWidget* Binder::window(const ui::Form& form) const
{
    Window* w = find(&form);
    return w ? w->widget : nullptr;
}

QWidget* Binder::widget(const ui::Control& control) const
{
    Item* item = find(&control);
    return item ? item->widget : nullptr;
}

QTimer* Binder::timer(const ui::Timer& timer) const
{
    Item* item = find(static_cast<const ui::Control*>(&timer));
    return item ? item->timer : nullptr;
}

// ---- the desktop's notices ----

void Binder::formShown(ui::Form& form)
{
    if (Window* w = find(&form)) {
        QScopedValueRollback guard(applying_, true);
        applyForm(*w);
        if (w->widget->isMinimized())
            w->widget->showNormal();
        w->widget->show();
        w->widget->raise();
        w->widget->activateWindow();
        return;
    }
    auto owned = std::make_unique<Window>();
    Window& w = *owned;
    w.form = &form;
    w.widget = new FormWindow();
    windows_[&form] = std::move(owned);
    byWindow_[w.widget] = &w;
    w.widget->setObjectName(qs(form.name()));
    w.widget->installEventFilter(this);
    ui::Form* f = &form;
    w.widget->onCloseBox = [this, f] {
        if (!applying_)
            forward(*f, [f] { ui::input::closeBox(*f); });
    };
    w.widget->onUserResize = [this, f](QSize size) {
        Window* win = find(f);
        if (applying_ || !win || f->BorderStyle() != ui::FormBorder::Sizable || win->client == size)
            return;
        win->client = size;
        forward(*f, [this, f, size] {
            f->setClientSize(static_cast<int>(std::lround(twips_.twips(size.width()))),
                             static_cast<int>(std::lround(twips_.twips(size.height()))));
        });
    };
    build(w);
    // Show may have been called from a handler that goes on changing the form; the next
    // sync brings those changes.
    w.widget->show();
}

void Binder::formUnloaded(ui::Form& form)
{
    auto it = windows_.find(&form);
    if (it == windows_.end())
        return;
    std::unique_ptr<Window> w = std::move(it->second);
    windows_.erase(it);
    for (auto& item : w->items)
        drop(*item);
    byWindow_.erase(w->widget);
    w->widget->removeEventFilter(this);
    w->widget->onCloseBox = nullptr;
    w->widget->onUserResize = nullptr;
    // The window may be in the middle of its own event (its close box): it goes later.
    bury(w->widget);
}

void Binder::lastFormClosed()
{
    // A handler may close its window and open another: quit only once the events settle
    // with nothing open.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!desktop_.running() && quit)
                quit();
        },
        Qt::QueuedConnection);
}

void Binder::beforeModal()
{
    // The box takes the mouse, so a press under way never sees its release: it ends here.
    // A scroll bar's arrow or trough would otherwise go on stepping while the box is open,
    // and each step's Change could open one more box. (A thumb let go this way may change
    // the value, and that Change may open a box of its own: the bars are listed first.)
    std::vector<QPointer<QScrollBar>> bars;
    for (auto& [control, item] : items_)
        if (auto* bar = qobject_cast<QScrollBar*>(item->widget))
            bars.emplace_back(bar);
    for (const QPointer<QScrollBar>& bar : bars) {
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(), QPointF(), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        if (bar)
            QCoreApplication::sendEvent(bar, &release);
    }
    sync();
}

void Binder::drop(Item& item)
{
    items_.erase(item.control);
    if (item.timer) {
        item.timer->stop();
        item.timer->disconnect(this);
        byWidget_.erase(item.timer);
    }
    if (item.widget) {
        byWidget_.erase(item.widget);
        item.widget->removeEventFilter(this);
        item.widget->disconnect(this);
        if (auto* area = qobject_cast<QAbstractScrollArea*>(item.widget)) {
            byWidget_.erase(area->viewport());
            area->viewport()->removeEventFilter(this);
        }
    }
}

void Binder::bury(QWidget* widget)
{
    widget->hide();
    widget->deleteLater();
    dying_.erase(std::remove_if(dying_.begin(), dying_.end(), [](const QPointer<QWidget>& p) { return p.isNull(); }),
                 dying_.end());
    dying_.emplace_back(widget);
}

// ---- building ----

void Binder::build(Window& w)
{
    QScopedValueRollback guard(applying_, true);
    for (ui::Control* c : w.form->controls())
        if (!find(c))
            create(w, *c);
    // Tab order by TabIndex among the controls that take the focus.
    std::vector<Item*> order;
    for (auto& item : w.items)
        if (item->widget && item->control->focusable())
            order.push_back(item.get());
    std::stable_sort(order.begin(), order.end(),
                     [](const Item* a, const Item* b) { return a->control->TabIndex() < b->control->TabIndex(); });
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1]->widget, order[i]->widget);
    findNamers(w);
    // Everything but the geometry bit, which would look for the namers again per control.
    for (auto& item : w.items) {
        applyGeometry(*item);
        apply(*item, ~dirty::Geometry);
    }
    applyForm(w);
}

void Binder::createMissing(Window& w)
{
    if (w.items.size() == w.form->controls().size())
        return;
    bool added = false;
    for (ui::Control* c : w.form->controls())
        if (!find(c)) {
            apply(create(w, *c), ~0u);
            added = true;
        }
    if (added) {
        findNamers(w);
        for (auto& item : w.items)
            applyName(*item);
    }
}

Binder::Item& Binder::create(Window& w, ui::Control& c)
{
    auto owned = std::make_unique<Item>();
    Item& item = *owned;
    item.control = &c;
    item.window = &w;
    w.items.push_back(std::move(owned));
    items_[&c] = &item;

    QWidget* parent = w.widget;
    if (ui::Control* frame = c.parent().asControl()) {
        Item* holder = find(frame);
        if (!holder)
            holder = &create(w, *frame);
        if (holder->widget)
            parent = holder->widget;
    }
    if (c.kind() == ui::Kind::Timer) {
        item.timer = new QTimer(w.widget);
        byWidget_[item.timer] = &item;
        auto* timer = static_cast<ui::Timer*>(&c);
        connect(item.timer, &QTimer::timeout, this, [this, timer] {
            if (find(static_cast<ui::Control*>(timer)))
                forward(timer->form(), [timer] { ui::input::tick(*timer); });
        });
        return item;
    }
    watch(item, makeWidget(w, item, parent));
    return item;
}

QWidget* Binder::makeWidget(Window&, Item& item, QWidget* parent)
{
    ui::Control& c = *item.control;
    ui::Control* cp = &c;
    ui::Form* form = &c.form();
    const Qt::FocusPolicy focus = c.TabStop() ? Qt::StrongFocus : Qt::ClickFocus;
    QWidget* widget = nullptr;
    switch (c.kind()) {
    case ui::Kind::Button: {
        auto* button = new PictureButton(parent);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, cp, form] {
            forward(*form, [cp] { ui::input::click(*cp); });
        });
        widget = button;
        break;
    }
    case ui::Kind::Label:
        widget = new LabelWidget(parent);
        break;
    case ui::Kind::TextBox: {
        auto* box = static_cast<ui::TextBox*>(&c);
        item.multiLine = box->MultiLine();
        if (item.multiLine) {
            auto* edit = new QPlainTextEdit(parent);
            connect(edit, &QPlainTextEdit::textChanged, this, [this, box] { textEdited(*box); });
            widget = edit;
        } else {
            auto* edit = new EditWidget(parent);
            connect(edit, &QLineEdit::textEdited, this, [this, box] { textEdited(*box); });
            widget = edit;
        }
        break;
    }
    case ui::Kind::OptionButton: {
        auto* option = new OptionWidget(parent);
        // The model keeps one option of a container chosen; Qt's own grouping would fight it.
        option->setAutoExclusive(false);
        option->setAutoFillBackground(true);
        connect(option, &QRadioButton::clicked, this, [this, cp, form] {
            forward(*form, [cp] { ui::input::click(*cp); });
            reconcile(*cp);
        });
        widget = option;
        break;
    }
    case ui::Kind::Frame:
        widget = new FrameWidget(parent);
        break;
    case ui::Kind::HScrollBar:
    case ui::Kind::VScrollBar: {
        auto* bar = new QScrollBar(c.kind() == ui::Kind::HScrollBar ? Qt::Horizontal : Qt::Vertical, parent);
        // A dragged thumb changes the value once, where it is let go.
        bar->setTracking(false);
        auto* model = static_cast<ui::ScrollBar*>(&c);
        connect(bar, &QScrollBar::valueChanged, this, [this, model, form](int position) {
            if (applying_)
                return;
            forward(*form, [model, position] { ui::input::scroll(*model, toModelScroll(*model, position)); });
            reconcile(*model);
        });
        widget = bar;
        break;
    }
    case ui::Kind::Image: {
        auto* image = new ImageWidget(parent);
        image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        image->setMouseTracking(true);
        widget = image;
        break;
    }
    case ui::Kind::LineShape:
        widget = new LineWidget(parent);
        break;
    case ui::Kind::DrawingArea:
        widget = new DrawingWidget(parent, static_cast<ui::DrawingArea&>(c), twips_.pixelsPerTwip());
        break;
    case ui::Kind::Grid: {
        auto* grid = static_cast<ui::Grid*>(&c);
        auto* view = new GridView(parent);
        item.grid = new GridModel(*grid, view);
        view->setModel(item.grid);
        view->horizontalHeader()->hide();
        view->verticalHeader()->hide();
        view->horizontalHeader()->setMinimumSectionSize(0);
        view->verticalHeader()->setMinimumSectionSize(0);
        view->horizontalHeader()->setDefaultSectionSize(twips_.px(960));
        view->verticalHeader()->setDefaultSectionSize(twips_.px(240));
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setSelectionMode(QAbstractItemView::NoSelection);
        view->setTabKeyNavigation(false);
        connect(view, &QTableView::clicked, this, [this, grid, form](const QModelIndex& index) {
            forward(*form, [grid, index] { ui::input::clickCell(*grid, index.row(), index.column()); });
            reconcile(*grid);
        });
        connect(view, &QTableView::doubleClicked, this, [this, grid, form](const QModelIndex&) {
            forward(*form, [grid] { ui::input::doubleClick(*grid); });
        });
        widget = view;
        break;
    }
    case ui::Kind::Ole:
        widget = new ClickArea(parent);
        break;
    case ui::Kind::Timer:
        break;
    }
    if (!widget)
        return nullptr;
    widget->setFocusPolicy(c.focusable() ? focus : Qt::NoFocus);
    QString name = qs(c.name());
    if (c.index() >= 0)
        name += QLatin1Char('_') + QString::number(c.index());
    widget->setObjectName(name);
    return widget;
}

void Binder::watch(Item& item, QWidget* widget)
{
    item.widget = widget;
    if (!widget)
        return;
    byWidget_[widget] = &item;
    widget->installEventFilter(this);
    // A multi-line box's and a grid's mouse events go to their viewport.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
        byWidget_[area->viewport()] = &item;
        area->viewport()->installEventFilter(this);
    }
}

// ---- applying the model ----

void Binder::applyForm(Window& w)
{
    ui::Form& form = *w.form;
    FormWindow* win = w.widget;
    const QString caption = qs(form.Caption());
    if (w.caption != caption) {
        win->setWindowTitle(caption);
        w.caption = caption;
        ++updates_;
    }
    const QColor back = toQColor(form.BackColor());
    if (w.back != back.rgb()) {
        win->setBackground(back);
        w.back = back.rgb();
        ++updates_;
    }
    // A window larger than any screen would only exhaust memory for its back buffer.
    const QSize client = twips_.size(form.ScaleWidth(), form.ScaleHeight()).boundedTo(QSize(MaxWindow, MaxWindow));
    if (w.border != form.BorderStyle() || w.client != client) {
        if (form.BorderStyle() == ui::FormBorder::Sizable) {
            win->setMinimumSize(0, 0);
            win->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            win->resize(client);
        } else {
            win->setFixedSize(client);
        }
        w.border = form.BorderStyle();
        w.client = client;
        ++updates_;
    }
    const QPoint position(twips_.px(form.Left()), twips_.px(form.Top()));
    if (w.position != position) {
        win->move(position);
        w.position = position;
        ++updates_;
    }
    if (w.picture != form.Picture() || (!form.Picture().empty() && w.pictureSize != client)) {
        win->setPicture(pictures_.pixmap(form.Picture(), client));
        w.picture = form.Picture();
        w.pictureSize = client;
        ++updates_;
    }
}

void Binder::apply(Item& item, uint32_t bits)
{
    ui::Control& c = *item.control;
    if (c.kind() == ui::Kind::Timer) {
        if (bits & (dirty::Enabled | dirty::Value))
            applyTimer(item);
        return;
    }
    QWidget* w = item.widget;
    if (!w)
        return;
    if (c.kind() == ui::Kind::TextBox && (bits & dirty::Style) &&
        static_cast<ui::TextBox&>(c).MultiLine() != item.multiLine) {
        // A single-line box turned multi-line (or back) needs the other widget.
        QWidget* old = w;
        QWidget* parent = old->parentWidget();
        drop(item);
        items_[&c] = &item;
        watch(item, makeWidget(*item.window, item, parent));
        item.font.reset();
        item.colors.clear();
        item.selStart = item.selLength = -1;
        bury(old);
        ++updates_;
        apply(item, ~0u);
        restack(c.parent());
        return;
    }
    if (bits & dirty::Geometry) {
        applyGeometry(item);
        // Moving a control or a label may change which label names what.
        findNamers(*item.window);
        for (auto& other : item.window->items)
            if (other.get() != &item)
                applyName(*other);
    }
    if (bits & dirty::Visible && w->isHidden() == c.Visible()) {
        w->setVisible(c.Visible());
        ++updates_;
    }
    if (bits & dirty::Enabled && w->testAttribute(Qt::WA_ForceDisabled) == c.Enabled()) {
        w->setEnabled(c.Enabled());
        // A click on a disabled control goes to what lies under it: the "(" key under its count.
        if (c.kind() != ui::Kind::LineShape)
            w->setAttribute(Qt::WA_TransparentForMouseEvents, !c.Enabled());
        ++updates_;
    }
    if (bits & dirty::Font && item.font != c.font()) {
        const QFont font = toScreenFont(c.font());
        if (auto* label = dynamic_cast<LabelWidget*>(w))
            label->setDesignFont(font);
        else if (auto* edit = dynamic_cast<EditWidget*>(w))
            edit->setDesignFont(font);
        else
            w->setFont(font);
        item.font = c.font();
        ++updates_;
    }
    if (bits & (dirty::Caption | dirty::Value))
        applyText(item);
    if (bits & dirty::Style)
        applyStyle(item);
    if (bits & dirty::Colors)
        applyColors(item);
    if (bits & (dirty::Value | dirty::Range))
        applyScroll(item);
    // The caption's lines, and so the font, take from a button's picture room.
    if (bits & (dirty::Picture | dirty::Geometry | dirty::Style | dirty::Caption | dirty::Font))
        applyPicture(item);
    if (c.kind() == ui::Kind::Grid && bits & (dirty::Cells | dirty::Colors | dirty::Font | dirty::Focus))
        applyGrid(item, bits);
    if (bits & dirty::Drawing && c.kind() == ui::Kind::DrawingArea) {
        w->update();
        ++updates_;
    }
    if (bits & (dirty::Caption | dirty::ToolTip | dirty::Geometry))
        applyName(item);
    if (c.kind() == ui::Kind::Label && bits & dirty::Caption)
        for (auto& other : item.window->items)
            if (other->namer == &c)
                applyName(*other);
    // After the name, which may already carry a text shown cut short.
    if (applyWholeText(*w, c, twips_))
        ++updates_;
    if (bits & dirty::ZOrder)
        restack(c.parent());
    if (bits & dirty::Focus)
        applyFocus(item);
}

void Binder::applyGeometry(Item& item)
{
    if (!item.widget)
        return;
    ui::Control& c = *item.control;
    if (c.kind() == ui::Kind::LineShape) {
        auto& line = static_cast<ui::LineShape&>(c);
        auto* widget = static_cast<LineWidget*>(item.widget);
        const QPointF a(twips_.px(line.X1()), twips_.px(line.Y1())), b(twips_.px(line.X2()), twips_.px(line.Y2()));
        const int margin = line.BorderWidth() / 2 + 1;
        QRect box = QRectF(a, b).normalized().toAlignedRect().adjusted(-margin, -margin, margin, margin);
        const QPointF origin = box.topLeft();
        const QColor color = toQColor(line.BorderColor());
        const Qt::PenStyle style = linePenStyle(line.BorderStyle(), line.BorderWidth());
        if (widget->geometry() != box || widget->from() != a - origin || widget->to() != b - origin ||
            widget->color() != color || widget->lineWidth() != std::max(line.BorderWidth(), 1) ||
            widget->style() != style) {
            widget->setGeometry(box);
            widget->setLine(a - origin, b - origin, color, line.BorderWidth(), style);
            ++updates_;
        }
        return;
    }
    const QRect r = twips_.rect(c.rect());
    if (item.widget->geometry() != r) {
        item.widget->setGeometry(r);
        ++updates_;
    }
}

void Binder::setColor(Item& item, QPalette::ColorRole role, ui::Color color)
{
    const QColor q = toQColor(color);
    auto it = item.colors.find(role);
    if (it != item.colors.end() && it->second == q.rgb())
        return;
    QPalette p = item.widget->palette();
    const bool text = role == QPalette::WindowText || role == QPalette::Text || role == QPalette::ButtonText;
    if (text) {
        // A disabled control keeps the style's grey text.
        p.setColor(QPalette::Active, role, q);
        p.setColor(QPalette::Inactive, role, q);
    } else {
        p.setColor(role, q);
    }
    item.widget->setPalette(p);
    item.colors[role] = q.rgb();
    ++updates_;
}

void Binder::applyColors(Item& item)
{
    ui::Control& c = *item.control;
    switch (c.kind()) {
    case ui::Kind::Label:
    case ui::Kind::OptionButton:
    case ui::Kind::Frame:
        setColor(item, QPalette::Window, c.BackColor());
        setColor(item, QPalette::WindowText, c.ForeColor());
        break;
    case ui::Kind::Button: {
        auto* button = static_cast<PictureButton*>(item.widget);
        const QColor face = static_cast<ui::Button&>(c).graphical() ? toQColor(c.BackColor()) : QColor();
        write(button->faceColor(), face, [&] { button->setFaceColor(face); });
        setColor(item, QPalette::ButtonText, c.ForeColor());
        break;
    }
    case ui::Kind::TextBox:
    case ui::Kind::Grid:
        setColor(item, QPalette::Base, c.BackColor());
        setColor(item, QPalette::Text, c.ForeColor());
        break;
    case ui::Kind::DrawingArea:
        setColor(item, QPalette::Window, c.BackColor());
        break;
    case ui::Kind::LineShape:
        applyGeometry(item);
        break;
    default:
        break;
    }
}

void Binder::applyText(Item& item)
{
    ui::Control& c = *item.control;
    const QString caption = qs(c.Caption());
    switch (c.kind()) {
    case ui::Kind::Button:
    case ui::Kind::OptionButton: {
        auto* button = static_cast<QAbstractButton*>(item.widget);
        write(button->text(), caption, [&] { button->setText(caption); });
        if (c.kind() == ui::Kind::OptionButton &&
            button->isChecked() != static_cast<ui::OptionButton&>(c).Value()) {
            button->setChecked(static_cast<ui::OptionButton&>(c).Value());
            ++updates_;
        }
        break;
    }
    case ui::Kind::Label: {
        auto* label = static_cast<LabelWidget*>(item.widget);
        write(label->caption(), caption, [&] { label->setCaption(caption); });
        break;
    }
    case ui::Kind::Frame: {
        auto* frame = static_cast<FrameWidget*>(item.widget);
        write(frame->caption(), caption, [&] { frame->setCaption(caption); });
        break;
    }
    case ui::Kind::TextBox: {
        bool changed = false;
        if (auto* edit = qobject_cast<QLineEdit*>(item.widget))
            changed = write(edit->text(), caption, [&] { edit->setText(caption); });
        else if (auto* edit = qobject_cast<QPlainTextEdit*>(item.widget))
            changed = write(edit->toPlainText(), caption, [&] { edit->setPlainText(caption); });
        applySelection(item, changed);
        break;
    }
    default:
        break;
    }
}

void Binder::applySelection(Item& item, bool force)
{
    auto& box = static_cast<ui::TextBox&>(*item.control);
    if (!force && box.SelStart == item.selStart && box.SelLength == item.selLength)
        return;
    const std::string& text = box.Text();
    const int start = toQtPosition(text, box.SelStart);
    const int end = toQtPosition(text, static_cast<int>(std::min<long long>(
                                           static_cast<long long>(std::max(box.SelStart, 0)) + std::max(box.SelLength, 0),
                                           static_cast<long long>(text.size()))));
    if (auto* edit = qobject_cast<QLineEdit*>(item.widget)) {
        const bool same = end > start ? edit->selectionStart() == start && edit->selectionLength() == end - start
                                      : !edit->hasSelectedText() && edit->cursorPosition() == start;
        if (!same) {
            if (end > start)
                edit->setSelection(start, end - start);
            else
                edit->setCursorPosition(start);
            ++updates_;
        }
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(item.widget)) {
        QTextCursor cursor = edit->textCursor();
        if (cursor.anchor() != start || cursor.position() != end) {
            cursor.setPosition(start);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
            edit->setTextCursor(cursor);
            ++updates_;
        }
    }
    item.selStart = box.SelStart;
    item.selLength = box.SelLength;
}

void Binder::applyScroll(Item& item)
{
    ui::Control& c = *item.control;
    if (c.kind() != ui::Kind::HScrollBar && c.kind() != ui::Kind::VScrollBar)
        return;
    auto& model = static_cast<ui::ScrollBar&>(c);
    auto* bar = static_cast<QScrollBar*>(item.widget);
    const int lo = std::min(model.Min(), model.Max()), hi = std::max(model.Min(), model.Max());
    if (bar->minimum() != lo || bar->maximum() != hi) {
        bar->setRange(lo, hi);
        ++updates_;
    }
    const int single = std::max(model.SmallChange(), 1), page = std::max(model.LargeChange(), 1);
    if (bar->singleStep() != single || bar->pageStep() != page) {
        bar->setSingleStep(single);
        bar->setPageStep(page);
        ++updates_;
    }
    const int position = toQtScroll(model, model.Value());
    if (bar->value() != position) {
        bar->setValue(position);
        ++updates_;
    }
}

void Binder::applyPicture(Item& item)
{
    ui::Control& c = *item.control;
    std::string key;
    QSize size;
    switch (c.kind()) {
    case ui::Kind::Button: {
        auto& button = static_cast<ui::Button&>(c);
        auto* widget = static_cast<PictureButton*>(item.widget);
        key = button.graphical() ? button.Picture() : std::string();
        size = widget->pictureRoom().boundedTo(QSize(MaxPicture, MaxPicture));
        if (key == item.picture && (key.empty() || size == item.pictureSize))
            return;
        widget->setPicture(pictures_.pixmap(key, size));
        break;
    }
    case ui::Kind::Image: {
        auto& image = static_cast<ui::Image&>(c);
        key = image.Picture();
        size = static_cast<QLabel*>(item.widget)->contentsRect().size().boundedTo(QSize(MaxPicture, MaxPicture));
        if (key == item.picture && (key.empty() || size == item.pictureSize))
            return;
        static_cast<QLabel*>(item.widget)->setPixmap(pictures_.pixmap(key, size));
        break;
    }
    case ui::Kind::DrawingArea: {
        auto& area = static_cast<ui::DrawingArea&>(c);
        key = area.Picture();
        size = static_cast<QFrame*>(item.widget)->contentsRect().size().boundedTo(QSize(MaxPicture, MaxPicture));
        if (key == item.picture && (key.empty() || size == item.pictureSize))
            return;
        static_cast<DrawingWidget*>(item.widget)->setPicture(pictures_.pixmap(key, size));
        break;
    }
    default:
        return;
    }
    item.picture = key;
    item.pictureSize = size;
    ++updates_;
}

namespace {

// A fixed single border: a thin sunken line for labels, pictures and drawing areas; the
// style's own panel for the editing widgets.
int thinBorder(const ui::Control& c)
{
    return c.BorderStyle() != 0 ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame;
}

int panelBorder(const ui::Control& c)
{
    return c.BorderStyle() != 0 ? QFrame::StyledPanel | QFrame::Sunken : QFrame::NoFrame;
}

bool setFrameStyle(QFrame& frame, int style)
{
    if (frame.frameStyle() == style)
        return false;
    frame.setFrameStyle(style);
    return true;
}

}  // namespace

void Binder::applyStyle(Item& item)
{
    ui::Control& c = *item.control;
    switch (c.kind()) {
    case ui::Kind::Label: {
        auto& model = static_cast<ui::Label&>(c);
        auto* label = static_cast<LabelWidget*>(item.widget);
        const Qt::Alignment align = horizontal(c.alignment()) | Qt::AlignTop;
        const int frame = thinBorder(c);
        if (label->alignment() != align || label->wraps() != model.WordWrap() ||
            label->autoFillBackground() == model.transparent() || label->frameStyle() != frame) {
            label->setAlignment(align);
            // Transparent: what lies behind shows through.
            label->setAutoFillBackground(!model.transparent());
            label->setFrameStyle(frame);
            label->setWraps(model.WordWrap());  // after the frame, which takes from the room
            ++updates_;
        }
        break;
    }
    case ui::Kind::TextBox: {
        auto& box = static_cast<ui::TextBox&>(c);
        if (auto* edit = qobject_cast<QLineEdit*>(item.widget)) {
            const Qt::Alignment align = horizontal(c.alignment()) | Qt::AlignVCenter;
            const bool framed = c.BorderStyle() != 0;
            if (edit->alignment() != align || edit->isReadOnly() != box.Locked() || edit->hasFrame() != framed) {
                edit->setAlignment(align);
                edit->setReadOnly(box.Locked());
                edit->setFrame(framed);
                ++updates_;
            }
        } else if (auto* edit = qobject_cast<QPlainTextEdit*>(item.widget)) {
            if (edit->isReadOnly() != box.Locked()) {
                edit->setReadOnly(box.Locked());
                ++updates_;
            }
            if (setFrameStyle(*edit, panelBorder(c)))
                ++updates_;
        }
        break;
    }
    case ui::Kind::OptionButton: {
        auto* option = static_cast<OptionWidget*>(item.widget);
        const bool graphical = static_cast<ui::OptionButton&>(c).graphical();
        write(option->graphical(), graphical, [&] { option->setGraphical(graphical); });
        break;
    }
    case ui::Kind::Frame: {
        auto* frame = static_cast<FrameWidget*>(item.widget);
        if (frame->bordered() != (c.BorderStyle() != 0)) {
            frame->setBordered(c.BorderStyle() != 0);
            ++updates_;
        }
        break;
    }
    case ui::Kind::Grid:
        if (setFrameStyle(*static_cast<QTableView*>(item.widget), panelBorder(c)))
            ++updates_;
        break;
    case ui::Kind::Button:
        applyColors(item);  // graphical or not, the face differs
        break;
    case ui::Kind::DrawingArea: {
        if (setFrameStyle(*static_cast<DrawingWidget*>(item.widget), thinBorder(c)))
            ++updates_;
        break;
    }
    case ui::Kind::Image: {
        auto* image = static_cast<QLabel*>(item.widget);
        const bool stretch = static_cast<ui::Image&>(c).Stretch();
        if (image->hasScaledContents() != stretch) {
            image->setScaledContents(stretch);
            ++updates_;
        }
        if (setFrameStyle(*image, thinBorder(c)))
            ++updates_;
        break;
    }
    case ui::Kind::LineShape:
        applyGeometry(item);
        break;
    default:
        break;
    }
}

void Binder::applyGrid(Item& item, uint32_t bits)
{
    auto& grid = static_cast<ui::Grid&>(*item.control);
    auto* view = static_cast<QTableView*>(item.widget);
    if (bits & (dirty::Cells | dirty::Colors | dirty::Font)) {
        item.grid->refresh();
        // Qt adds the sections up in an int: each is kept small enough for the sum to fit.
        const auto largest = [](int count) { return std::clamp((1 << 30) / std::max(count, 1), 1, 1 << 16); };
        const int widest = largest(grid.Cols()), tallest = largest(grid.Rows());
        for (int col = 0; col < grid.Cols(); ++col) {
            // A column too narrow for its figures in their type widens on screen to show them whole.
            const int px = std::min(std::max(twips_.px(grid.ColWidth(col)), static_cast<GridView*>(view)->numbersWidth(col)),
                                    widest);
            if (view->columnWidth(col) != px)
                view->setColumnWidth(col, px);
        }
        for (int row = 0; row < grid.Rows(); ++row) {
            const int px = std::min(twips_.px(grid.RowHeight(row)), tallest);
            if (view->rowHeight(row) != px)
                view->setRowHeight(row, px);
        }
        ++updates_;
    }
    const QModelIndex current = item.grid->index(grid.Row(), grid.Col());
    if (current.isValid() && view->currentIndex() != current) {
        // The model's current cell moves without scrolling, as the platform's grid does:
        // a window that fills its cells through Row and Col still opens at its top left.
        const bool autoScroll = view->hasAutoScroll();
        view->setAutoScroll(false);
        view->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
        view->setAutoScroll(autoScroll);
        ++updates_;
    }
    if (grid.TopRow() != item.topRow) {
        // Only a TopRow set by the model scrolls; the user's own scrolling stands otherwise.
        // The fixed rows stay above the first row shown.
        const QModelIndex top = item.grid->index(std::max(grid.TopRow() - grid.FixedRows(), 0), 0);
        if (top.isValid())
            view->scrollTo(top, QAbstractItemView::PositionAtTop);
        item.topRow = grid.TopRow();
        ++updates_;
    }
}

void Binder::applyTimer(Item& item)
{
    auto& model = static_cast<ui::Timer&>(*item.control);
    if (model.running()) {
        // Enabling again or a new interval starts the count afresh.
        item.timer->start(model.Interval());
        ++updates_;
    } else if (item.timer->isActive()) {
        item.timer->stop();
        ++updates_;
    }
}

void Binder::applyFocus(Item& item)
{
    ui::Control& c = *item.control;
    if (c.kind() == ui::Kind::TextBox)
        applySelection(item, false);
    if (!c.hasFocus() || !c.focusable())
        return;
    QWidget* w = item.widget;
    if (w->window()->focusWidget() != w) {
        w->setFocus(Qt::OtherFocusReason);
        ++updates_;
    }
}

void Binder::restack(const ui::Container& container)
{
    std::vector<std::pair<int, QWidget*>> wanted;  // (z, widget) in creation order
    for (const ui::Control* c : container.children())
        if (Item* item = find(c); item && item->widget)
            wanted.emplace_back(c->zIndex(), item->widget);
    std::stable_sort(wanted.begin(), wanted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    if (wanted.empty())
        return;
    // Qt keeps siblings bottom to top in its children list.
    std::vector<QWidget*> now;
    for (QObject* o : wanted.front().second->parentWidget()->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && byWidget_.count(w))
            now.push_back(w);
    std::vector<QWidget*> order;
    for (auto& [z, w] : wanted)
        order.push_back(w);
    if (now == order)
        return;
    for (QWidget* w : order)
        w->raise();
    ++updates_;
}

// ---- names for assistive tools ----

void Binder::findNamers(Window& w)
{
    // A label names the box, bar, grid or empty label just to its right or just below it, in
    // its own container; a label showing a number is a value, not a name.
    std::vector<const ui::Label*> labels;
    for (auto& item : w.items)
        if (item->control->kind() == ui::Kind::Label && !item->control->Caption().empty() &&
            !readsAsNumber(qs(item->control->Caption())))
            labels.push_back(static_cast<const ui::Label*>(item->control));
    for (auto& item : w.items) {
        const ui::Control& c = *item->control;
        item->namer = nullptr;
        switch (c.kind()) {
        case ui::Kind::TextBox:
        case ui::Kind::HScrollBar:
        case ui::Kind::VScrollBar:
        case ui::Kind::Grid:
        case ui::Kind::Label:
            item->namer = readingLabel(c, labels);
            break;
        default:
            break;
        }
    }
}

// Its caption, else the label that names it, else its tool tip, which also describes it;
// never its internal name, which means nothing to a listener (and stays the widget's objectName).
void Binder::applyName(Item& item)
{
    if (!item.widget)
        return;
    const QString name = accessibleNameOf(*item.control, item.namer);
    if (item.widget->accessibleName() != name) {
        item.widget->setAccessibleName(name);
        ++updates_;
    }
}

// ---- the user's events ----

void Binder::sync()
{
    if (applying_)
        return;
    QScopedValueRollback guard(applying_, true);
    for (ui::Form* form : desktop_.takeDirtyForms())
        if (Window* w = find(form))
            applyForm(*w);
    for (auto& [control, bits] : desktop_.takeDirty())
        if (Item* item = find(control))
            apply(*item, bits);
    for (auto& [form, w] : windows_)
        createMissing(*w);
}

// The model reads the caret of the focused text box as the user left it.
void Binder::pullSelection(ui::Form& form)
{
    ui::Control* c = form.ActiveControl();
    Item* item = c && c->kind() == ui::Kind::TextBox ? find(c) : nullptr;
    if (!item || !item->widget)
        return;
    auto& box = static_cast<ui::TextBox&>(*c);
    int start = 0, end = 0;
    QString text;
    if (auto* edit = qobject_cast<QLineEdit*>(item->widget)) {
        text = edit->text();
        start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        end = edit->hasSelectedText() ? edit->selectionEnd() : start;
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(item->widget)) {
        const QTextCursor cursor = edit->textCursor();
        text = edit->toPlainText();
        start = cursor.selectionStart();
        end = cursor.selectionEnd();
    }
    if (text != qs(box.Text()))
        return;
    box.SelStart = toModelPosition(text, start);
    box.SelLength = toModelPosition(text, end) - box.SelStart;
    item->selStart = box.SelStart;
    item->selLength = box.SelLength;
}

void Binder::textEdited(ui::TextBox& box)
{
    Item* item = find(static_cast<ui::Control*>(&box));
    if (applying_ || !item || !item->widget)
        return;
    QString text;
    if (auto* edit = qobject_cast<QLineEdit*>(item->widget))
        text = edit->text();
    else if (auto* edit = qobject_cast<QPlainTextEdit*>(item->widget))
        text = edit->toPlainText();
    if (text == qs(box.Text()))
        return;
    const std::string value = text.toStdString();
    forward(box.form(), [this, &box, &value] {
        ui::input::type(box, value);
        // The caret stays where Qt's edit left it, unless the model changed the text.
        if (box.Text() == value)
            pullSelection(box.form());
    });
    reconcile(box);
}

// After a user event, the widget shows the model again where Qt changed it on its own:
// a refused or truncated edit, an option clicked off, a scroll position the model clamped.
void Binder::reconcile(ui::Control& control)
{
    Item* item = find(&control);
    if (!item || !item->widget || applying_)
        return;
    QScopedValueRollback guard(applying_, true);
    switch (control.kind()) {
    case ui::Kind::TextBox:
    case ui::Kind::OptionButton:
        applyText(*item);
        break;
    case ui::Kind::HScrollBar:
    case ui::Kind::VScrollBar:
        applyScroll(*item);
        break;
    case ui::Kind::Grid:
        applyGrid(*item, 0);
        break;
    default:
        break;
    }
}

bool Binder::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        return keyPress(watched, static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
        if (Item* item = find(watched); item && !applying_ && item->control->focusable()) {
            ui::Control* c = item->control;
            forward(c->form(), [c] { ui::input::focus(*c); });
            // Qt gives the focus ahead of the press that asked for it; the press learns here
            // whether a LostFocus took the focus back.
            refusedFocus_ = c->hasFocus() ? nullptr : c;
        }
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return mouse(watched, static_cast<QMouseEvent*>(event));
    default:
        return false;
    }
}

bool Binder::keyPress(QObject* watched, QKeyEvent* event)
{
    if (applying_)
        return false;
    // Qt hands a key to the focused widget (or the window when none has the focus), then to
    // its parents when it is left unhandled: only that first widget passes it to the model.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    QWidget* target = widget->window()->focusWidget();
    while (target && !find(target) && !target->isWindow())
        target = target->parentWidget();
    if (watched != (target ? target : widget->window()))
        return false;
    ui::Form* form = formOf(watched);
    if (!form || !form->Loaded())
        return false;
    // Tab and Shift+Tab move the focus by the window's rule, which knows what is in view.
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const bool backwards = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
        // As Qt's own Tab would: the style then frames the focused control.
        widget->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        forward(*form, [form, backwards] { ui::input::tab(*form, backwards); });
        event->accept();
        return true;
    }
    const int code = keyCode(*event);
    const int ascii = keyAscii(*event);
    if (!code && !ascii)
        return false;
    bool consumed = false;
    pullSelection(*form);
    if (code)
        consumed = ui::input::keyDown(*form, code, shiftMask(event->modifiers())) == 0;
    if (!consumed && ascii && form->Loaded()) {
        const int left = ui::input::keyPress(*form, ascii);
        consumed = left == 0 || modelEdited(*form, left);
    }
    Item* grid = isNavigation(event->key()) ? find(watched) : nullptr;
    if (grid && grid->control->kind() != ui::Kind::Grid)
        grid = nullptr;
    if (grid)
        consumed = true;  // the model owns the current cell
    if (!consumed && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        if (Item* item = find(watched); item && item->widget == watched)
            if (auto* bar = qobject_cast<QScrollBar*>(item->widget);
                bar && scrollAction(event->key()) != QAbstractSlider::SliderNoAction) {
                bar->triggerAction(scrollAction(event->key()));
                consumed = true;
            }
    sync();
    // The user's move brings the current cell into view.
    if (grid && find(watched) == grid)
        static_cast<QTableView*>(grid->widget)->scrollTo(static_cast<QTableView*>(grid->widget)->currentIndex());
    if (consumed)
        event->accept();
    return consumed;
}

bool Binder::mouse(QObject* watched, QMouseEvent* event)
{
    Item* item = find(watched);
    if (!item || applying_)
        return false;
    ui::Control* c = item->control;
    // A press whose focus the model refused does nothing, nor does its release: no click,
    // no step, no caret, no cell.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        item->refusedPress = refusedFocus_ == c;
        refusedFocus_ = nullptr;
    }
    if (item->refusedPress && event->type() != QEvent::MouseMove) {
        item->refusedPress = event->type() != QEvent::MouseButtonRelease;
        event->accept();
        return true;
    }
    const ui::Kind kind = c->kind();
    const bool pointer = kind == ui::Kind::DrawingArea || kind == ui::Kind::Image;
    // A text box edits as Qt does, and the model hears its clicks.
    const bool editing = kind == ui::Kind::TextBox;
    const bool clickable =
        pointer || editing || kind == ui::Kind::Label || kind == ui::Kind::Ole || kind == ui::Kind::Frame;
    if (!clickable)
        return false;
    ui::Form& form = c->form();
    const QPointF at = event->position();
    double x = twips_.twips(at.x()), y = twips_.twips(at.y());
    if (kind == ui::Kind::DrawingArea) {
        // In the area's own scale, from its client area.
        auto* area = static_cast<ui::DrawingArea*>(c);
        const QPoint origin = static_cast<QFrame*>(item->widget)->contentsRect().topLeft();
        x = twips_.twips(at.x() - origin.x());
        y = twips_.twips(at.y() - origin.y());
        if (area->Width() > 0)
            x = area->ScaleLeft() + x / area->Width() * area->ScaleWidth();
        if (area->Height() > 0)
            y = area->ScaleTop() + y / area->Height() * area->ScaleHeight();
    }
    const int shift = shiftMask(event->modifiers());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        item->pressed = event->button() == Qt::LeftButton;
        item->doubleClicked = false;
        if (pointer)
            forward(form, [c, b = mouseButton(event->button()), shift, x, y] { ui::input::mouse(*c, b, shift, x, y, 0); });
        break;
    case QEvent::MouseButtonDblClick:
        item->pressed = false;
        item->doubleClicked = true;
        forward(form, [c] { ui::input::doubleClick(*c); });
        break;
    case QEvent::MouseMove:
        if (pointer)
            forward(form, [c, b = mouseButtons(event->buttons()), shift, x, y] { ui::input::mouse(*c, b, shift, x, y, 1); });
        break;
    case QEvent::MouseButtonRelease: {
        const bool click = item->pressed && event->button() == Qt::LeftButton &&
                           item->widget->rect().contains(event->position().toPoint());
        item->pressed = false;
        if (pointer)
            forward(form, [c, b = mouseButton(event->button()), shift, x, y] { ui::input::mouse(*c, b, shift, x, y, 2); });
        // The mouse-up handler may have closed the window.
        if (click && find(c))
            forward(form, [c] { ui::input::click(*c); });
        break;
    }
    default:
        break;
    }
    if (editing)
        return false;
    event->accept();
    return true;
}

}  // namespace ui::qt
