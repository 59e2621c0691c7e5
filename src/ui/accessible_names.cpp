// Accessible names from captions: the naming each control keeps, applied
// whenever its window names its controls; the table of the buttons and
// captionless controls; the module's accessible interfaces of list boxes and
// command buttons.
#include "ui/accessible_names.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QVariant>
#include <algorithm>

#include "ui/command_keys.h"
#include "ui/translate_window.h"

namespace ortwal {
namespace {

constexpr const char* kNamingProperty = "ortwalNaming";

// Where a control's name comes from; code texts stay untranslated here and
// are translated each time the window names its controls.
enum class From {
  row,      ///< nothing yet: its row will name it (a part may wait for it)
  caption,  ///< a caption of the window, read as it is shown
  text,     ///< a code text of its own
  title,    ///< its window's title (a picker's one list)
  hint,     ///< its own hint, as shown
};

struct Naming {
  From from = From::row;
  bool describes = false;    ///< a result: the caption is its description, its text its name
  QPointer<QLabel> caption;  ///< with From::caption
  QByteArray name;           ///< with From::text
  QList<QByteArray> parts;   ///< after the caption or name, each after a comma
  QByteArray description;    ///< a description of its own, in place of the unit
  bool unit = true;          ///< the caption's unit is the description
  quint64 serial = 0;        ///< the order of naming: a caption's first control is its buddy
};

quint64 g_serial = 0;

Naming namingOf(const QWidget* w) {
  const QVariant v = w->property(kNamingProperty);
  return v.isValid() ? v.value<Naming>() : Naming{};
}

bool hasNaming(const QWidget* w) { return w->property(kNamingProperty).isValid(); }

QList<QByteArray> codeTexts(std::initializer_list<const char*> texts) {
  QList<QByteArray> list;
  for (const char* t : texts)
    if (t && *t) list << QByteArray(t);
  return list;
}

// A caption without its mnemonic mark ("&&" is an ampersand).
QString withoutMnemonic(const QString& caption) {
  QString s;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == QChar('&')) {
      if (i + 1 < caption.size() && caption[i + 1] == QChar('&')) s += caption[++i];
      continue;
    }
    s += caption[i];
  }
  return s;
}

// The caption as it reads: the mnemonic mark, line breaks, indents, the row
// number and a closing colon or full stop dropped.
QString plainCaption(const QString& caption) {
  static const QRegularExpression rowNumber(QStringLiteral("^\\d+\\.\\s*"));
  QString s = withoutMnemonic(caption).simplified().remove(rowNumber);
  while (s.endsWith(QChar(':')) || s.endsWith(QChar('.'))) s.chop(1);
  return s.trimmed();
}

// Where the unit of a plain caption starts (its last comma), or -1.
qsizetype unitComma(const QString& plain) {
  constexpr qsizetype kLongestUnit = 12;  // "млн. циклов", "HRC или HB"
  const qsizetype comma = plain.lastIndexOf(QChar(','));
  if (comma <= 0) return -1;
  const QString unit = plain.mid(comma + 1).trimmed();
  if (unit.isEmpty() || unit.size() > kLongestUnit || unit.contains(QChar(':'))) return -1;
  if (std::any_of(unit.begin(), unit.end(), [](QChar c) { return c.isDigit(); })) return -1;
  return comma;
}

// A part read inside a name: "Ведущее колесо" as "ведущее колесо", an acronym as it is.
QString inName(QString part) {
  part = part.trimmed();
  if (part.size() > 1 && part[0].isUpper() && part[1].isLower()) part[0] = part[0].toLower();
  return part;
}

// A control that holds a value a user gives or picks: a box, a list, a grid,
// a slider, a check box.
bool isInput(const QWidget* w) {
  if (qobject_cast<const QHeaderView*>(w) || qobject_cast<const QScrollBar*>(w)) return false;
  if (qobject_cast<const QLineEdit*>(w)) {
    const QWidget* owner = w->parentWidget();  // a list's or spin box's own line is part of it
    return !qobject_cast<const QComboBox*>(owner) && !qobject_cast<const QAbstractSpinBox*>(owner);
  }
  return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
         qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
         qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w);
}

QList<QWidget*> inputsIn(QWidget* cell) {
  QList<QWidget*> inputs;
  if (!cell) return inputs;
  if (isInput(cell)) inputs << cell;
  for (QWidget* w : cell->findChildren<QWidget*>())
    if (isInput(w) && w->window() == cell->window()) inputs << w;
  return inputs;
}

void setName(QWidget* w, const QString& name, const QString& description) {
  if (w->accessibleName() != name) w->setAccessibleName(name);
  if (w->accessibleDescription() != description) w->setAccessibleDescription(description);
}

void apply(QWidget* w, const Naming& n, bool translate) {
  const auto text = [translate](const QByteArray& t) {
    return translate ? TranslateText(std::string_view(t.constData(), static_cast<std::size_t>(t.size())))
                     : QString::fromUtf8(t);
  };
  QStringList parts;
  // A check box in a row says what it switches: the caption, then its own text; the row's unit is not its.
  const auto* box = isInput(w) ? qobject_cast<const QAbstractButton*>(w) : nullptr;
  if (box && n.from == From::caption) parts << plainCaption(box->text());
  for (const QByteArray& p : n.parts) parts << text(p);
  if (n.describes) {
    if (n.caption) setName(w, w->accessibleName(), NameFromCaption(n.caption->text(), parts, false));
    return;
  }
  QString name, description;
  switch (n.from) {
    case From::row:
      return;  // its row names it
    case From::caption:
      if (!n.caption) return;
      name = NameFromCaption(n.caption->text(), parts, n.unit);
      if (n.unit && !box) description = UnitOfCaption(n.caption->text());
      break;
    case From::text:
      name = NameFromCaption(text(n.name), parts, false);
      break;
    case From::title:
      name = NameFromCaption(w->window()->windowTitle(), parts, false);
      break;
    case From::hint:
      name = NameFromCaption(w->toolTip(), parts, false);
      break;
  }
  if (!n.description.isEmpty()) description = text(n.description);
  // A box's placeholder says what an empty box means.
  if (const auto* edit = qobject_cast<QLineEdit*>(w); edit && !edit->placeholderText().isEmpty())
    description =
        description.isEmpty() ? edit->placeholderText() : description + QStringLiteral("; ") + edit->placeholderText();
  setName(w, name, description);
  // The line of an editable list is what takes the keys: it goes by the list's name.
  if (auto* list = qobject_cast<QComboBox*>(w); list && list->lineEdit()) setName(list->lineEdit(), name, description);
}

void store(QWidget* control, Naming n) {
  InstallAccessibleInterfaces();  // before a list box is first asked for its interface
  if (n.serial == 0) n.serial = ++g_serial;
  control->setProperty(kNamingProperty, QVariant::fromValue(n));
  if (n.from == From::caption && !n.describes && n.caption && !n.caption->buddy()) n.caption->setBuddy(control);
  apply(control, n, false);  // as written until the window is shown
}

// --- The table of the controls a caption of their row does not name -------------

struct ControlName {
  const char* control;            ///< its object name (a tool button's: its command's)
  const char* name = nullptr;     ///< what it does or holds
  int gear = 0;                   ///< the gear it acts on
  const char* caption = nullptr;  ///< the object name of the caption it is named after instead
  const char* part = nullptr;     ///< after the caption
  bool title = false;             ///< named after its window's title instead
};

constexpr ControlName kControlNames[] = {
    // The speed buttons beside the boxes say what they give.
    {.control = "sbCalcBetn", .name = "Расчет угла наклона зубьев по суммарному коэффициенту смещения"},
    {.control = "sbCalcAw", .name = "Делительное межосевое расстояние"},
    {.control = "sbCalcX1", .name = "Наименьший коэффициент смещения", .gear = 1},
    {.control = "sbCalcX2", .name = "Наименьший коэффициент смещения", .gear = 2},
    {.control = "sbCalcDr1", .name = "Выбор диаметра ролика (шарика)", .gear = 1},
    {.control = "sbCalcDr2", .name = "Выбор диаметра ролика (шарика)", .gear = 2},
    {.control = "sbChoiceHollow1", .name = "Выбор долбяка", .gear = 1},
    {.control = "sbChoiceHollow2", .name = "Выбор долбяка", .gear = 2},
    {.control = "sbCalcX1forX2", .name = "Расчет X1 по X2"},
    {.control = "sbCalcX2forX1", .name = "Расчет X2 по X1"},
    {.control = "sbMaterial_1_Answer", .name = "Выбор материала", .gear = 1},
    {.control = "sbMaterial_2_Answer", .name = "Выбор материала", .gear = 2},
    {.control = "sbTypGear_Answer", .name = "Выбор схемы расположения передачи"},
    {.control = "FilenameEditBrowse", .name = "Выбор файла исходных данных"},
    // Controls without a caption of their own.
    {.control = "memoSubjectCalc", .name = "Предмет расчета"},
    {.control = "DBGridEH", .name = "Режимы нагружения"},
    {.control = "FilenameEdit", .name = "Файл исходных данных"},
    {.control = "dbgBase", .name = "Содержимое файла исходных данных"},
    {.control = "edtTo", .name = "Коэффициенты смещения x1, x2: до"},
    {.control = "edtStep", .name = "Коэффициенты смещения x1, x2: шаг сетки"},
    {.control = "rdgHollow", .title = true},
    {.control = "dbgDiam", .title = true},
    {.control = "helpBrowser", .title = true},
    // Controls whose caption is no cell of a row beside them.
    {.control = "lbxCourseCalc", .caption = "lblCourseCalc"},
    {.control = "edtXE", .caption = "lblXE"},
    {.control = "edtBet_Deg", .caption = "lblBet", .part = "градусы"},
    {.control = "edtBet_Min", .caption = "lblBet", .part = "минуты"},
    {.control = "edtBet_Sec", .caption = "lblBet", .part = "секунды"},
    {.control = "edtRadius", .caption = "lblRadius"},
    {.control = "edtBackAng", .caption = "lblBackAng"},
    {.control = "edtB0Fact", .caption = "lblB0Fact"},
};

const ControlName* tableEntry(const QWidget* w) {
  QString object = w->objectName();
  if (const auto* tool = qobject_cast<const QToolButton*>(w); tool && tool->defaultAction())
    object = tool->defaultAction()->objectName();
  if (object.isEmpty()) return nullptr;
  for (const ControlName& entry : kControlNames)
    if (object == QLatin1String(entry.control)) return &entry;
  return nullptr;
}

// The naming of a control that neither its window nor its row has named:
// from the table, else after the label whose buddy it is, else by its hint.
Naming fallbackNaming(QWidget* window, QWidget* w, const QHash<QWidget*, QLabel*>& buddies) {
  Naming n;
  // The corner of a grid with both headers: Qt's button that selects every cell.
  if (qobject_cast<QAbstractButton*>(w) && qobject_cast<QTableView*>(w->parentWidget()) &&
      w->metaObject()->className() == QByteArrayView("QTableCornerButton")) {
    n.from = From::text;
    n.name = "Выделить все";
    return n;
  }
  if (const ControlName* entry = tableEntry(w)) {
    n.parts = codeTexts({entry->part});
    if (entry->gear) n.parts << GearPart(entry->gear);
    if (entry->title) {
      n.from = From::title;
    } else if (entry->caption) {
      n.caption = window->findChild<QLabel*>(QLatin1String(entry->caption));
      n.from = n.caption ? From::caption : From::row;
    } else {
      n.from = From::text;
      n.name = entry->name;
    }
    return n;
  }
  if (!isInput(w)) return n;
  if (QLabel* label = buddies.value(w)) {
    n.from = From::caption;
    n.caption = label;
  } else if (!w->toolTip().isEmpty()) {
    n.from = From::hint;
  }
  return n;
}

// --- The module's accessible interfaces -----------------------------------------

// A list box named by its accessible name, as every other control is: Qt's own
// interface names it by its current item on this platform (and by the label
// through a relation), which tells one list from another only by the value.
class NamedComboBox : public QAccessibleWidget {
 public:
  explicit NamedComboBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

  int childCount() const override { return list()->lineEdit() ? 2 : 1; }
  QAccessibleInterface* child(int index) const override {
    if (index == 0) return QAccessible::queryAccessibleInterface(list()->view());
    if (index == 1 && list()->lineEdit()) return QAccessible::queryAccessibleInterface(list()->lineEdit());
    return nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    if (child->object() == list()->view()) return 0;
    if (list()->lineEdit() && child->object() == list()->lineEdit()) return 1;
    return -1;
  }
  // An editable list keeps the focus for its line, which is what a reader is on.
  QAccessibleInterface* focusChild() const override { return list()->lineEdit() ? child(1) : nullptr; }
  QAccessibleInterface* childAt(int x, int y) const override {
    QLineEdit* line = list()->lineEdit();
    if (line && line->rect().contains(line->mapFromGlobal(QPoint(x, y)))) return child(1);
    return nullptr;
  }

  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name:
        if (!widget()->accessibleName().isEmpty()) return widget()->accessibleName();
        return value();
      case QAccessible::Value:
        return value();
      default:
        return QAccessibleWidget::text(t);
    }
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.expanded = list()->view()->isVisible();
    s.editable = list()->isEditable();
    return s;
  }

  QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
  void doAction(const QString& name) override {
    if (name != showMenuAction() && name != pressAction()) return QAccessibleWidget::doAction(name);
    if (list()->view()->isVisible())
      list()->hidePopup();
    else
      list()->showPopup();
  }
  QStringList keyBindingsForAction(const QString&) const override {
    return {QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText)};
  }

 private:
  QComboBox* list() const { return static_cast<QComboBox*>(widget()); }
  QString value() const { return list()->lineEdit() ? list()->lineEdit()->text() : list()->currentText(); }
};

// A tool button showing an action. A command's button (one given its key by
// SetCommandKey) is named by the command's hint, its tooltip without the key,
// and reports the key as its accelerator and the press action's binding;
// another is named by its caption, as Qt's own interface names it, and
// reports its shortcut.
class CommandButton : public QAccessibleWidget {
 public:
  explicit CommandButton(QToolButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

  QString text(QAccessible::Text t) const override {
    const QAction* action = button()->defaultAction();
    if (!action) return QAccessibleWidget::text(t);
    switch (t) {
      case QAccessible::Name: {
        if (!widget()->accessibleName().isEmpty()) return widget()->accessibleName();
        if (!KeyedHint(action).isEmpty()) {
          QString hint = action->toolTip();
          const QString keySuffix = HintWithKey(action, QString());
          if (!keySuffix.isEmpty() && hint.endsWith(keySuffix)) hint.chop(keySuffix.size());
          if (!hint.simplified().isEmpty()) return hint.simplified();
        }
        const QString caption = withoutMnemonic(button()->text()).simplified();
        return caption.isEmpty() ? action->toolTip().simplified() : caption;
      }
      case QAccessible::Accelerator: {
        const QKeySequence k = key();
        return (k.isEmpty() ? QKeySequence::mnemonic(button()->text()) : k).toString(QKeySequence::NativeText);
      }
      default:
        return QAccessibleWidget::text(t);
    }
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (button()->isCheckable()) {
      s.checkable = true;
      s.checked = button()->isChecked();
    }
    if (button()->isDown()) s.pressed = true;
    return s;
  }

  QStringList actionNames() const override {
    QStringList names{pressAction()};
    if (button()->isCheckable()) names << toggleAction();
    return names + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& name) override {
    if (name == pressAction() || name == toggleAction()) {
      if (widget()->isEnabled()) button()->click();
      return;
    }
    QAccessibleWidget::doAction(name);
  }

  QStringList keyBindingsForAction(const QString& name) const override {
    if (name == pressAction() && !key().isEmpty()) return {key().toString(QKeySequence::NativeText)};
    return QAccessibleWidget::keyBindingsForAction(name);
  }

 private:
  QToolButton* button() const { return static_cast<QToolButton*>(widget()); }
  // The command's key as its hint names it (Esc included, which the window takes), else its shortcut.
  QKeySequence key() const {
    const QAction* action = button()->defaultAction();
    if (!action) return {};
    const QString keyed = action->property("ortwalKey").toString();
    return keyed.isEmpty() ? action->shortcut() : QKeySequence(keyed, QKeySequence::PortableText);
  }
};

// Asked for the most derived class first: a subclass of a list box or tool
// button Qt gives an interface of its own keeps it.
QAccessibleInterface* moduleInterfaces(const QString& className, QObject* object) {
  if (className == QLatin1String("QComboBox"))
    if (auto* list = qobject_cast<QComboBox*>(object)) return new NamedComboBox(list);
  // A button with a menu keeps Qt's interface, which opens it.
  if (className == QLatin1String("QToolButton"))
    if (auto* button = qobject_cast<QToolButton*>(object);
        button && button->defaultAction() && !button->menu() && !button->defaultAction()->menu())
      return new CommandButton(button);
  return nullptr;
}

}  // namespace

const char* GearPart(int gear) { return gear == 1 ? "Ведущее колесо" : "Ведомое колесо"; }

QString NameFromCaption(const QString& caption, const QStringList& parts, bool unit) {
  QString name = plainCaption(caption);
  if (unit)
    if (const qsizetype comma = unitComma(name); comma > 0) name = name.left(comma).trimmed();
  for (const QString& part : parts)
    if (!part.trimmed().isEmpty()) name += QStringLiteral(", ") + inName(part);
  return name;
}

QString UnitOfCaption(const QString& caption) {
  const QString plain = plainCaption(caption);
  const qsizetype comma = unitComma(plain);
  return comma > 0 ? plain.mid(comma + 1).trimmed() : QString();
}

void NameAfter(QWidget* control, QLabel* caption, std::initializer_list<const char*> parts, bool unit) {
  Naming n;
  n.from = From::caption;
  n.caption = caption;
  n.parts = codeTexts(parts);
  n.unit = unit;
  n.serial = namingOf(control).serial;
  store(control, n);
}

void NameAs(QWidget* control, const char* name, std::initializer_list<const char*> parts, const char* description) {
  Naming n;
  n.from = From::text;
  n.name = name;
  n.parts = codeTexts(parts);
  n.description = description ? QByteArray(description) : QByteArray();
  n.serial = namingOf(control).serial;
  store(control, n);
}

void DescribeAfter(QWidget* result, QLabel* caption, std::initializer_list<const char*> parts) {
  Naming n;
  n.from = From::caption;
  n.describes = true;
  n.caption = caption;
  n.parts = codeTexts(parts);
  store(result, n);
}

void AddNamePart(QWidget* control, const char* part) {
  Naming n = namingOf(control);
  n.parts << codeTexts({part});
  store(control, n);
}

void NameRow(QLabel* caption, QWidget* gear1, QWidget* gear2, std::initializer_list<const char*> parts) {
  const bool twoGears = !inputsIn(gear1).isEmpty() && !inputsIn(gear2).isEmpty();
  for (auto [cell, gear] : {std::pair{gear1, 1}, std::pair{gear2, 2}}) {
    for (QWidget* w : inputsIn(cell)) {
      Naming n = namingOf(w);
      if (n.from != From::row) continue;  // named by its window
      n.from = From::caption;
      n.caption = caption;
      n.parts = codeTexts(parts) + n.parts;
      if (twoGears) n.parts << GearPart(gear);
      store(w, n);
    }
  }
}

void NameGridRows(QGridLayout* grid) {
  QMap<int, QMap<int, QWidget*>> rows;  // the cells of each row by column
  for (int i = 0; i < grid->count(); ++i) {
    QWidget* w = grid->itemAt(i)->widget();
    if (!w) continue;
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
    rows[row][column] = w;
  }
  for (const QMap<int, QWidget*>& cells : rows) {
    auto* caption = qobject_cast<QLabel*>(cells.first());
    if (!caption) continue;
    QList<QWidget*> values;
    for (QWidget* w : cells)
      if (!qobject_cast<QLabel*>(w)) values << w;
    if (!values.isEmpty()) NameRow(caption, values.value(0), values.value(1));
  }
}

void NameControls(QWidget* window, bool translate) {
  if (!window) return;
  InstallAccessibleInterfaces();
  const QList<QWidget*> children = window->findChildren<QWidget*>();
  QHash<QWidget*, QLabel*> buddies;
  for (QWidget* w : children)
    if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy()) buddies.insert(label->buddy(), label);
  struct Named {
    quint64 serial;
    QWidget* control;
  };
  QHash<QLabel*, QList<Named>> byCaption;
  for (QWidget* w : children) {
    if (w->window() != window) continue;  // a window of its own names its controls itself
    if (!hasNaming(w)) {
      const bool control = isInput(w) || qobject_cast<QAbstractButton*>(w);
      if (!control) continue;
      Naming n = fallbackNaming(window, w, buddies);
      if (n.from == From::row) continue;
      store(w, n);
    }
    const Naming n = namingOf(w);
    apply(w, n, translate);
    if (n.from == From::caption && n.caption && !n.describes) byCaption[n.caption.data()].append({n.serial, w});
  }
  // The caption's mnemonic leads to the first of its controls a user can reach now.
  for (auto it = byCaption.begin(); it != byCaption.end(); ++it) {
    QList<Named>& named = it.value();
    std::sort(named.begin(), named.end(), [](const Named& a, const Named& b) { return a.serial < b.serial; });
    const auto first = [&](auto&& fits) -> QWidget* {
      for (const Named& n : named)
        if (fits(n.control)) return n.control;
      return nullptr;
    };
    QWidget* buddy = first([&](QWidget* c) { return c->isVisibleTo(window) && (c->focusPolicy() & Qt::TabFocus); });
    if (!buddy) buddy = first([&](QWidget* c) { return c->isVisibleTo(window); });
    if (!buddy) buddy = named.front().control;
    if (it.key()->buddy() != buddy) it.key()->setBuddy(buddy);
  }
}

void InstallAccessibleInterfaces() {
  // After QApplication's own factory, so that this one is asked first.
  static const bool installed = [] {
    QAccessible::installFactory(&moduleInterfaces);
    return true;
  }();
  (void)installed;
}

}  // namespace ortwal
