#include "ui/qt/accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QRadioButton>

#include "ui/form.h"
#include "ui/qt/widgets.h"

namespace ui::qt {
namespace {

// Qt calls a checkable button that does not exclude its siblings a check box; the model
// keeps one option of a container chosen, so it is a radio button to the listener.
class OptionAccessible : public QAccessibleWidget {
public:
    explicit OptionAccessible(QRadioButton* option) : QAccessibleWidget(option, QAccessible::RadioButton) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = button()->isChecked();
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty())
            text = QString(button()->text()).remove(QLatin1Char('&'));
        return text;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled())
            names << pressAction();
        return names;
    }

    void doAction(const QString& action) override
    {
        if (action == pressAction() && widget()->isEnabled())
            button()->click();
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QRadioButton* button() const { return static_cast<QRadioButton*>(widget()); }
};

// Qt reads a picture as a graphic and the packaged document as a bare area; where they take
// a click, Enter and Space press them as a button, and so does the listener.
class PressableAccessible : public QAccessibleWidget {
public:
    PressableAccessible(QWidget* widget, Pressable& pressable)
        : QAccessibleWidget(widget, QAccessible::Button), pressable_(pressable)
    {
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (widget()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& action) override
    {
        if (action == pressAction()) {
            if (widget()->isEnabled() && pressable_.press)
                pressable_.press();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString& action) const override
    {
        return action == pressAction() ? QStringList{} : QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    Pressable& pressable_;
};

QAccessibleInterface* factory(const QString&, QObject* object)
{
    if (auto* option = dynamic_cast<OptionWidget*>(object))
        return new OptionAccessible(option);
    if (auto* pressable = dynamic_cast<Pressable*>(object); pressable && pressable->press)
        return new PressableAccessible(static_cast<QWidget*>(object), *pressable);
    if (auto* window = dynamic_cast<FormWindow*>(object))
        return new QAccessibleWidget(window, QAccessible::Window);
    return nullptr;
}

}  // namespace

void installAccessibleInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

namespace {

long long bottomOf(const ui::Rect& r) { return static_cast<long long>(r.Top) + r.Height; }
long long rightOf(const ui::Rect& r) { return static_cast<long long>(r.Left) + r.Width; }

// A caption as it is heard: without '&' markers, its lines and blanks joined by one blank.
QString heard(const std::string& caption)
{
    QString text = QString::fromStdString(caption);
    text.replace(QLatin1String("&&"), QString(QChar(0x1)));
    text.remove(QLatin1Char('&'));
    text.replace(QChar(0x1), QLatin1Char('&'));
    // simplified() joins every run of blanks and line breaks into one blank, as "\\s+" would,
    // without compiling a pattern while the first window is built.
    return text.simplified();
}

}  // namespace

namespace {

bool takesInput(const ui::Control& c)
{
    return c.kind() == ui::Kind::TextBox || c.kind() == ui::Kind::HScrollBar || c.kind() == ui::Kind::VScrollBar;
}

bool sameRow(const ui::Rect& a, const ui::Rect& b)
{
    const long long am = a.Top + a.Height / 2, bm = b.Top + b.Height / 2;
    return (am >= b.Top && am <= bottomOf(b)) || (bm >= a.Top && bm <= bottomOf(a));
}

// A label just right of a box on its row is the box's unit or the operator after it
// ("%", "X +", "="), not the name of what follows.
bool followsAnInput(const ui::Label& label, const std::vector<const ui::Control*>& inputs)
{
    constexpr long long tolerance = 60, reach = 240;
    const ui::Rect l = label.rect();
    for (const ui::Control* input : inputs) {
        const ui::Rect r = input->rect();
        if (&input->parent() == &label.parent() && sameRow(l, r) && l.Left >= rightOf(r) - tolerance &&
            l.Left - rightOf(r) <= reach)
            return true;
    }
    return false;
}

}  // namespace

const ui::Label* readingLabel(const ui::Control& c, const std::vector<const ui::Label*>& labels)
{
    constexpr long long tolerance = 60, reach = 600;
    std::vector<const ui::Control*> inputs;
    for (const ui::Control* other : c.form().controls())
        if (takesInput(*other))
            inputs.push_back(other);
    const ui::Rect r = c.rect();
    const ui::Label* left = nullptr;
    const ui::Label* above = nullptr;
    long long nearestLeft = reach + 1, nearestAbove = reach + 1;
    for (const ui::Label* label : labels) {
        if (label == &c || &label->parent() != &c.parent() || followsAnInput(*label, inputs))
            continue;
        const ui::Rect l = label->rect();
        // A label whose text leaves room for the value inside it ("(Yield =     %)") names it too.
        const bool encloses = l.Left <= r.Left && rightOf(l) >= rightOf(r);
        if (sameRow(l, r) && (encloses || rightOf(l) <= r.Left + tolerance)) {
            const long long gap = encloses ? 0 : std::max(r.Left - rightOf(l), 0LL);
            if (gap < nearestLeft) {
                nearestLeft = gap;
                left = label;
            }
            continue;
        }
        const bool overColumns = l.Left < rightOf(r) && rightOf(l) > r.Left;
        if (overColumns && bottomOf(l) <= r.Top + tolerance) {
            const long long gap = std::max(r.Top - bottomOf(l), 0LL);
            if (gap < nearestAbove) {
                nearestAbove = gap;
                above = label;
            }
        }
    }
    if (left || above)
        return left ? left : above;
    // A slider with no label of its own sets the value of the box just above it.
    if (c.kind() == ui::Kind::HScrollBar)
        for (const ui::Control* box : inputs) {
            const ui::Rect b = box->rect();
            if (box->kind() == ui::Kind::TextBox && &box->parent() == &c.parent() && b.Left < rightOf(r) &&
                rightOf(b) > r.Left && bottomOf(b) <= r.Top + tolerance && r.Top - bottomOf(b) <= reach)
                return readingLabel(*box, labels);
        }
    return nullptr;
}

namespace {

// Names for controls that show no text of their own that names them: a number, a value or nothing.
QString chosenName(const ui::Control& c)
{
    constexpr int EveryIndex = -2;
    struct Chosen {
        const char* form;
        const char* control;
        const char* name;
        int index = EveryIndex;  // one element of an array; else each, its index following the name
    };
    static constexpr Chosen chosen[] = {
        {"frmMain", "cmdAbout", "About"},
        // The launcher's pictures open the windows their neighbouring buttons open.
        {"frmMain", "imgSum", "Kavo Sum"},
        {"frmMain", "imgCalc", "Scientific calculator"},
        {"frmMain", "imgLeas", "Lease"},
        {"frmMain", "imgLoan", "Loan"},
        {"frmMain", "oleHelp", "Help"},
        {"KavoCalc", "oleHelp", "Help"},
        {"frmAbout", "cmdOK", "Thanks"},
        {"KavoCalc", "MMMin", "Store/add Display to Memory"},
        {"KavoCalc", "MMMout", "Recall Memory"},
        {"KavoCalc", "MMMsub", "Clear Memory"},
        {"KavoCalc", "scrMem", "Memories"},
        {"KavoCalc", "ScrForm", "Previous Works"},
        {"KavoCalc", "txtScroll", "Previous Works number"},
        {"KavoCalc", "txtCopy", "Copy and Paste"},
        {"frmConver", "Table", "Conversion table"},
        {"frmConver", "HscrAll", "Amount to convert"},
        {"frmConver", "txtAA", "unit A"},
        {"frmConver", "txtBB", "unit B"},
        {"frmLoan", "Table", "Principal, Interest and Balance"},
        {"KavoSum", "txtAAA", "Cell"},
        {"frmStatistics", "scrFive", "Data cells"},
        {"frmStatistics", "txtBBB", "Data"},
        // The coefficients' tool tips run a, b, c, d, then h to L: the second row's first three
        // have none.
        {"frmEqtns", "txtBBB", "e", 5},
        {"frmEqtns", "txtBBB", "f", 6},
        {"frmEqtns", "txtBBB", "g", 7},
    };
    for (const Chosen& k : chosen)
        if (c.form().name() == k.form && c.name() == k.control && (k.index == EveryIndex || k.index == c.index())) {
            QString name = QString::fromUtf8(k.name);
            if (k.index == EveryIndex && c.index() >= 0)
                name += QLatin1Char(' ') + QString::number(c.index());
            return name;
        }
    return {};
}

}  // namespace

QString accessibleNameOf(const ui::Control& c, const ui::Label* label)
{
    QString name = chosenName(c);
    if (!name.isEmpty())
        return name;
    switch (c.kind()) {
    case ui::Kind::Button:
    case ui::Kind::OptionButton:
    case ui::Kind::Frame:
    case ui::Kind::Label:
        name = heard(c.Caption());
        break;
    default:
        break;
    }
    if (name.isEmpty() && label)
        name = heard(label->Caption());
    if (name.isEmpty())
        name = heard(c.ToolTipText());
    return name;
}

}  // namespace ui::qt
