// The windows at a laptop's size, a large screen's and their least: every
// control whole inside its parent, its text within its width, no two controls
// over each other; and the size and place of each window kept between calls.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/calculated_fixture.h"
#include "common/sample_record.h"
#include "common/temp_dir.h"
#include "entry/tooth_form_record.h"
#include "forms/material_library.h"
#include "forms/record_adapters.h"
#include "module/module_entry.h"
#include "support/language.h"
#include "support/text.h"
#include "ui/calc_windows.h"
#include "ui/cutter_picker.h"
#include "ui/helix_angle_window.h"
#include "ui/help.h"
#include "ui/inspection_dialog.h"
#include "ui/main_window.h"
#include "ui/message_box.h"
#include "ui/modal_driver.h"
#include "ui/module_call.h"
#include "ui/module_settings.h"
#include "ui/num_edit.h"
#include "ui/read_data_dialog.h"
#include "ui/roller_picker.h"
#include "ui/shift_map_window.h"
#include "ui/tooth_form_window.h"
#include "ui/typing.h"
#include "ui/window_placement.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QSize& size, std::ostream* out) { *out << size.width() << "×" << size.height(); }
QT_END_NAMESPACE

namespace ortwal {
namespace {

using testing::WhenModal;

// The offscreen platform's one screen is 800 × 600: these tests run on a
// large screen and a laptop's beside it, set before the tests' main makes the
// application (unless a platform is chosen, to watch the windows).
const bool kScreensSet = [] {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + ORTWAL_TEST_SCREENS);
  return true;
}();

// --- What is wrong with a window's layout --------------------------------------

QString nameOf(const QWidget* w) {
  return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The widget with its named ancestors, for a message that says where it is.
QString pathOf(const QWidget* w) {
  QStringList names{nameOf(w)};
  for (const QWidget* p = w->parentWidget(); p; p = p->isWindow() ? nullptr : p->parentWidget())
    if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_"))) names.prepend(p->objectName());
  return names.join(QChar('/'));
}

QString rectText(const QRect& r) {
  return QStringLiteral("%1,%2 %3×%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The text as shown: a mnemonic's ampersand is not drawn, nor what follows a tab (a key).
QString shownText(QString text) {
  text = text.section(QChar('\t'), 0, 0);
  text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
  text.remove(QChar('&'));
  text.replace(QChar('\x01'), QChar('&'));
  return text;
}

int widestLine(const QFontMetrics& metrics, const QString& text) {
  int widest = 0;
  for (const QString& line : text.split(QChar('\n'))) widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest;
}

// A control whose text does not fit the room it has.
void checkText(const QWidget* w, QStringList& faults) {
  const auto fault = [&](const QString& what, int need, int room) {
    faults << QStringLiteral("%1: %2 needs %3 px, has %4").arg(pathOf(w), what).arg(need).arg(room);
  };
  if (const auto* label = qobject_cast<const QLabel*>(w)) {
    if (label->text().isEmpty() || label->textFormat() == Qt::RichText ||
        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
      return;
    if (label->wordWrap()) {  // it may wrap, but all its lines must be seen
      const int need = label->heightForWidth(label->width());
      if (need > label->height()) fault(QStringLiteral("the wrapped text's height"), need, label->height());
      return;
    }
    const QString text = label->buddy() ? shownText(label->text()) : label->text();
    const QRect room =
        label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    const int need = widestLine(label->fontMetrics(), text);
    if (need > room.width()) fault(QStringLiteral("the text \"%1\"").arg(text), need, room.width());
    const int lines = static_cast<int>(text.count(QChar('\n'))) + 1;
    const int height = lines * label->fontMetrics().height();
    if (height > room.height()) fault(QStringLiteral("the %1 lines' height").arg(lines), height, room.height());
    return;
  }
  if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
    const QString text = shownText(button->text());
    if (text.isEmpty()) return;
    int need = widestLine(button->fontMetrics(), text);
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
      need = button->sizeHint().width();  // the indicator and the text beside it
    } else if (const auto* tool = qobject_cast<const QToolButton*>(w)) {
      const bool icon = !tool->icon().isNull();
      if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly && icon) return;
      if (tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon && icon) need += tool->iconSize().width();
    } else if (!button->icon().isNull()) {
      need += button->iconSize().width();
    }
    if (need > button->contentsRect().width())
      fault(QStringLiteral("the caption \"%1\"").arg(text), need, button->contentsRect().width());
    return;
  }
  if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
    const int room = edit->contentsRect().width() - 8;  // the frame and the inner margin on both sides
    for (const QString& text : {edit->placeholderText(), edit->text()}) {
      const int need = edit->fontMetrics().horizontalAdvance(text);
      if (need > room) fault(QStringLiteral("the text \"%1\"").arg(text), need, room);
    }
    return;
  }
  if (const auto* list = qobject_cast<const QComboBox*>(w); list && !list->isEditable()) {
    // Wide enough for its longest item, as its own least size says.
    const int need = list->minimumSizeHint().width();
    if (need > list->width()) fault(QStringLiteral("the longest item"), need, list->width());
    return;
  }
  if (const auto* bar = qobject_cast<const QTabBar*>(w)) {
    for (int i = 0; i < bar->count(); ++i)
      if (bar->isTabVisible(i) && !bar->rect().contains(bar->tabRect(i)))
        faults << QStringLiteral("%1: the tab \"%2\" lies outside the bar").arg(pathOf(w), bar->tabText(i));
    return;
  }
  if (const auto* bar = qobject_cast<const QToolBar*>(w)) {
    for (QAction* action : bar->actions()) {
      const QWidget* button = bar->widgetForAction(action);
      if (action->isVisible() && !action->isSeparator() && button && !button->isVisible())
        faults << QStringLiteral("%1: the command \"%2\" does not fit the bar").arg(pathOf(w), action->text());
    }
  }
}

// Each visible child of `w` inside what is seen of `w`, its text fitting, and
// apart from its visible siblings; then its own children. The contents of a
// scroll area scroll (unless its scroll bar is off), a tool bar's overflow button stands over its commands
// only when they do not fit (which the bar's check reports), and a size grip
// lies over the window's corner.
void walk(const QWidget* window, const QWidget* w, const QRect& seen, QStringList& faults) {
  QList<const QWidget*> shown;
  const auto* area = qobject_cast<const QAbstractScrollArea*>(w);
  if (area) {  // what a scroll area cannot scroll to must be in view
    for (auto [bar, policy, side] :
         {std::tuple{area->horizontalScrollBar(), area->horizontalScrollBarPolicy(), "sideways"},
          std::tuple{area->verticalScrollBar(), area->verticalScrollBarPolicy(), "up and down"}})
      if (policy == Qt::ScrollBarAlwaysOff && bar->maximum() > bar->minimum())
        faults << QStringLiteral("%1: %2 px of its contents cut off %3, with no scroll bar")
                      .arg(pathOf(w))
                      .arg(bar->maximum() - bar->minimum())
                      .arg(QString::fromLatin1(side));
  }
  for (const QObject* object : w->children()) {
    const auto* child = qobject_cast<const QWidget*>(object);
    if (!child || child->isWindow() || !child->isVisible() || child->inherits("QToolBarExtension") ||
        child->inherits("QSizeGrip"))
      continue;
    shown << child;
    const QRect r(child->mapTo(window, QPoint(0, 0)), child->size());
    if (!seen.contains(r))
      faults << QStringLiteral("%1: %2 is not inside what is seen of its parent, %3")
                    .arg(pathOf(child), rectText(r), rectText(seen));
    checkText(child, faults);
    if (area && child == area->viewport()) continue;
    walk(window, child, r & seen, faults);
  }
  for (qsizetype i = 0; i < shown.size(); ++i)
    for (qsizetype j = i + 1; j < shown.size(); ++j)
      if (shown[i]->geometry().intersects(shown[j]->geometry()))
        faults << QStringLiteral("%1 (%2) and %3 (%4) overlap")
                      .arg(pathOf(shown[i]), rectText(shown[i]->geometry()), pathOf(shown[j]),
                           rectText(shown[j]->geometry()));
}

QStringList layoutFaults(const QWidget* window) {
  QStringList faults;
  checkText(window, faults);
  walk(window, window, window->rect(), faults);
  return faults;
}

void settle() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();
  }
}

// With ORTWAL_LAYOUT_PNG_DIR set, each window as checked is saved there too.
void keepPicture(QWidget* window, const QString& name) {
  const QString dir = qEnvironmentVariable("ORTWAL_LAYOUT_PNG_DIR");
  if (!dir.isEmpty()) window->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

constexpr QSize kLaptop(1024, 700);
constexpr QSize kLargeScreen(1920, 1200);

// The window at each size (its least one first, when a laptop's is larger),
// on the page `page` names: resizable to it, with nothing clipped or overlapping.
void checkSizes(QWidget* window, const QString& page) {
  settle();
  const QSize least = window->minimumSize();
  EXPECT_TRUE(least.width() <= kLaptop.width() && least.height() <= kLaptop.height())
      << page.toStdString() << ": the least size " << least.width() << "×" << least.height()
      << " is larger than a laptop's screen";
  std::vector<QSize> sizes{kLaptop, kLargeScreen};
  if (least != kLaptop) sizes.insert(sizes.begin(), least.boundedTo(kLaptop));
  for (const QSize& size : sizes) {
    const QString where = QStringLiteral("%1 at %2×%3").arg(page).arg(size.width()).arg(size.height());
    SCOPED_TRACE(where.toStdString());
    window->resize(size);
    settle();
    EXPECT_EQ(window->size(), size.expandedTo(least)) << "the window does not take the size";
    const QStringList faults = layoutFaults(window);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QChar('\n')).toStdString();
    keepPicture(window, QString(where).replace(QChar(' '), QChar('_')));
  }
}

// The pages `first` to `end` (all, by default) of the window's page control in turn.
void checkPages(QWidget* window, const char* pagesName, int first = 0, int end = -1) {
  auto* pages = window->findChild<QTabWidget*>(QString::fromLatin1(pagesName));
  ASSERT_NE(pages, nullptr) << pagesName;
  for (int i = first; i < (end < 0 ? pages->count() : end); ++i) {
    pages->setCurrentIndex(i);
    ASSERT_EQ(pages->currentIndex(), i) << "the page " << pages->tabText(i).toStdString() << " cannot be entered";
    checkSizes(window, window->objectName() + QChar('_') + pages->widget(i)->objectName());
  }
}

// A call over a helical pair with a shaper-cut wheel read from its data file
// (so that the second page of the geometry may be entered), with the strength,
// endurance and design inputs of the examples.
struct Call {
  testing::TempDir dir;
  GearPairData d;
  ModuleCall call;
  std::vector<MessageBoxShown> messages;
  ScopedMessageBoxHook hook{[this](const MessageBoxShown& box) {
    messages.push_back(box);
    return QMessageBox::Ok;
  }};
  bool reportChecked = false;

  Call() : call(moduleDir(d), CallFiles{dir.file("call.ortwal_dat"), false, false, false}) {
    call.ResetToDefaults();
    d.ModuleDir = ORTWAL_MODULE_DIR;
    const ReadDataResult read =
        call.ReadDataFile(std::string(ORTWAL_TEST_DATA_DIR) + "/geometry/helical_shaper.ortwal_dat");
    EXPECT_EQ(read.status, ReadStatus::Ok);
    testing::StrengthInputs(d);
    testing::EnduranceInputs(d);
    d.Regimes = {{500, 500, 1450, 100, {}, {}, {}}, {250, 250, 1450, 400.5, {}, {}, {}}};
    call.resource->logic().regimesReplaced();
  }

  static GearPairData& moduleDir(GearPairData& d) {
    d.ModuleDir = ORTWAL_MODULE_DIR;
    return d;
  }

  // Runs a window's command whose report opens, and closes the report; the
  // first report's viewer is checked at each size on the way.
  void calculate(QWidget* window, const char* command) {
    auto* action = window->findChild<QAction*>(QString::fromLatin1(command));
    ASSERT_NE(action, nullptr) << command;
    ASSERT_TRUE(action->isEnabled()) << command;
    auto report = WhenModal(QStringLiteral("TfrSCalcReport"), [this](QWidget* viewer) {
      if (!std::exchange(reportChecked, true)) checkSizes(viewer, viewer->objectName());
      testing::CloseDialog(viewer);
    });
    messages.clear();
    action->trigger();
    EXPECT_TRUE(*report) << command << ": no report"
                         << (messages.empty() ? std::string() : ", but: " + messages.back().text.toStdString());
  }
};

// The 20/40 pair for the pickers of the geometry window, spur or helical.
GearPairData pickerPair(double betn) {
  GearPairData d;
  d.ModuleDir = ORTWAL_MODULE_DIR;
  testing::SpurPair2040(d);
  d.Alfn = 20;
  d.Betn = betn;
  d.Aw = 62;
  return d;
}

// A window of its own, checked while it is shown.
template <class Window, class... Args>
void checkOwn(Args&&... args) {
  Window window(std::forward<Args>(args)...);
  window.show();
  checkSizes(&window, window.objectName());
}

// Every window of a call, as a user reaches it, with its pages.
const struct {
  const char* name;
  std::function<void(Call&)> open;
} kWindows[] = {
    {"main window",
     [](Call& c) {
       c.call.main->show();
       checkSizes(c.call.main.get(), c.call.main->objectName());
       c.call.main->hide();
     }},
    {"variant dialog",
     [](Call& c) {
       c.call.variant->show();
       checkSizes(c.call.variant.get(), c.call.variant->objectName());
       c.call.variant->hide();
     }},
    {"data file preview", [](Call& c) { checkOwn<TFormReadData>(c.d); }},
    {"help",
     [](Call& c) {
       ShowHelp(101, c.call.main.get());
       ASSERT_NE(HelpWindow(), nullptr);
       checkSizes(HelpWindow(), HelpWindow()->objectName());
       CloseHelp();
     }},
    {"geometry, its pages before and after the calculation",
     [](Call& c) {
       TFormGeom& geometry = *c.call.geometry;
       geometry.show();
       checkPages(&geometry, "pcMain", 0, 1);  // before the calculation, which entering it would undo
       auto* pages = geometry.findChild<QTabWidget*>(QStringLiteral("pcMain"));
       pages->setCurrentIndex(1);
       ASSERT_EQ(pages->currentIndex(), 1) << "the second page cannot be entered";
       c.messages.clear();
       geometry.findChild<QAction*>(QStringLiteral("siCalc"))->trigger();
       ASSERT_TRUE(c.messages.empty()) << c.messages.front().text.toStdString();
       ASSERT_GE(c.d.CalcStage, 1);
       checkPages(&geometry, "pcMain", 1, pages->count());
       geometry.hide();
     }},
    {"tooth form", [](Call& c) { checkOwn<ToothFormWindow>(MeshInputFromRecord(c.d)); }},
    {"shift map", [](Call& c) { checkOwn<ShiftMapWindow>(GeometryInputFromRecord(c.d)); }},
    {"inspection, with the verdicts of sizes measured",
     [](Call& c) {
       TdlgInspection dialog(c.d);
       dialog.show();
       // Gear 1's W a thousandth below its limit (the longest verdict), the others in the middle.
       const Deviations dev = RecordDeviations(c.d);
       const auto middle = [](double size, double up, double down) { return size + 0.5 * (up + down); };
       const auto measured = [&](const char* name, double size) {
         testing::focusAndRetype(dialog.findChild<NumEdit*>(QString::fromLatin1(name)),
                                 QString::fromStdString(FixedText(size, 0, 5)));
       };
       measured("edtW1", c.d.W1 + dev.gear[0].W_DopuskDown - 0.001);
       measured("edtW2", middle(c.d.W2, dev.gear[1].W_DopuskUp, dev.gear[1].W_DopuskDown));
       measured("edtM1", middle(c.d.Mr1, dev.gear[0].Mr_DopuskUp, dev.gear[0].Mr_DopuskDown));
       measured("edtM2", middle(c.d.Mr2, dev.gear[1].Mr_DopuskUp, dev.gear[1].Mr_DopuskDown));
       dialog.findChild<QPushButton*>(QStringLiteral("btnCalc"))->click();
       ASSERT_FALSE(dialog.findChild<QLabel*>(QStringLiteral("lblBacklash"))->text().isEmpty());
       checkSizes(&dialog, dialog.objectName());
     }},
    {"strength, endurance and design, with a report",
     [](Call& c) {
       const struct {
         QDialog* window;
         const char* calc;
       } windows[] = {
           {c.call.strength.get(), "btnCalc"}, {c.call.resource.get(), "btnCalc"}, {c.call.design.get(), "siCalc"}};
       for (const auto& w : windows) {
         SCOPED_TRACE(w.window->objectName().toStdString());
         w.window->show();
         c.calculate(w.window, w.calc);
         checkPages(w.window, "PageControl1");
         w.window->hide();
       }
       EXPECT_TRUE(c.reportChecked);
     }},
    {"pickers",
     [](Call&) {
       GearPairData spur = pickerPair(0), helical = pickerPair(15);
       spur.Zo2 = 50;
       checkOwn<TFormChoiceHollow>(spur, 2);
       checkOwn<TFormChoiceHollowSlant>(helical, 2);
       checkOwn<TdlgChoiceDr>(spur, 0.0);
       checkOwn<TFormCalcBetn>(spur);
     }},
};

void forgetPlacements() { ModuleSettings().remove(QString::fromLatin1(kWindowPlacementGroup)); }

class WindowLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    ModuleLoaded(ORTWAL_MODULE_DIR);
    forgetPlacements();
  }
  void TearDown() override { forgetPlacements(); }
};

// In each language of the module: the captions' lengths differ.
TEST_F(WindowLayout, NothingClippedOrOverlappingAtEachSize) {
  for (const Language language : {Language::Russian, Language::English}) {
    SCOPED_TRACE(LanguageCode(language));
    const bool loaded = LoadLanguage(ORTWAL_MODULE_DIR, language);  // Russian: the texts as written, no dictionary
    ASSERT_TRUE(loaded || language == Language::Russian) << "no English dictionary in the module directory";
    Call c;
    for (const auto& w : kWindows) {
      SCOPED_TRACE(w.name);
      w.open(c);
    }
  }
  LoadLanguage(ORTWAL_MODULE_DIR, Language::Russian);
}

// The materials library's window as the strength window opens it (in Russian only).
TEST_F(WindowLayout, MaterialsLibraryAtEachSize) {
  void* library = ::dlopen((std::string(ORTWAL_MODULE_DIR) + kMaterialsLibraryFile).c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << ::dlerror();
  const auto entry = reinterpret_cast<MaterialEntry>(::dlsym(library, "EXP_material"));
  ASSERT_NE(entry, nullptr);
  auto checked = WhenModal(QStringLiteral("LomtexMaterialChoice"), [](QWidget* w) {
    checkSizes(w, w->objectName());
    testing::CloseDialog(w);
  });
  unsigned char result = 0;
  entry(0, 0, 1, "", &result);
  EXPECT_TRUE(*checked) << "the materials window did not open";
}

TEST(WindowPlacement, FittedToTheScreensAsTheyAreNow) {
  const QRect large(0, 0, 1920, 1200), laptop(1920, 0, 1024, 700);
  const QSize frame(10, 30);
  struct Case {
    const char* name;
    QRect saved;
    QList<QRect> screens;
    std::optional<QPoint> position;
    QSize size;
  };
  const Case cases[] = {
      {"on its screen as it was", {100, 80, 900, 600}, {large, laptop}, QPoint(100, 80), {900, 600}},
      {"on the second screen as it was", {2000, 50, 900, 600}, {large, laptop}, QPoint(2000, 50), {900, 600}},
      {"the second screen larger than it is now: cut to it",
       {2000, 50, 1200, 900},
       {large, laptop},
       QPoint(1920, 0),
       {1014, 670}},
      {"over the right edge: moved back in", {1500, 100, 900, 600}, {large}, QPoint(1010, 100), {900, 600}},
      {"larger than the screen: cut to it and moved onto it",
       {300, 200, 1950, 1250},
       {large},
       QPoint(0, 0),
       {1910, 1170}},
      {"its screen gone: placed as a new window, with its size",
       {2000, 50, 900, 600},
       {large},
       std::nullopt,
       {900, 600}},
      {"only a corner of its title on a screen: placed anew", {1890, 100, 900, 600}, {large}, std::nullopt, {900, 600}},
      {"above the screens: placed anew", {100, -700, 900, 600}, {large, laptop}, std::nullopt, {900, 600}},
      {"far left of the screens: placed anew and cut to the screen it opens on",
       {-5000, 100, 2500, 600},
       {large, laptop},
       std::nullopt,
       {1910, 600}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FittedPlacement fitted = FitPlacement(c.saved, c.screens, large, frame);
    EXPECT_EQ(fitted.position, c.position);
    EXPECT_EQ(fitted.size, c.size);
  }
}

// A window's size and place from its last closing, in a new call too (a new
// window of the same name), whatever kind of window it is; one saved off the
// screens now opens on one.
TEST_F(WindowLayout, SizeAndPlaceKeptBetweenOpenings) {
  // A window of the call, or one of its own kept in `own`.
  using Make = std::function<QWidget*(Call&, std::unique_ptr<QWidget> & own)>;
  const auto own = [](std::unique_ptr<QWidget>& owner, std::unique_ptr<QWidget> window) {
    owner = std::move(window);
    return owner.get();
  };
  const struct {
    const char* name;
    Make make;
    QSize size;
  } windows[] = {
      {"main window", [](Call& c, std::unique_ptr<QWidget>&) -> QWidget* { return c.call.main.get(); }, {900, 600}},
      {"geometry", [](Call& c, std::unique_ptr<QWidget>&) -> QWidget* { return c.call.geometry.get(); }, {1100, 760}},
      {"strength", [](Call& c, std::unique_ptr<QWidget>&) -> QWidget* { return c.call.strength.get(); }, {1000, 650}},
      {"data file preview",
       [&](Call& c, std::unique_ptr<QWidget>& o) { return own(o, std::make_unique<TFormReadData>(c.d)); },
       {800, 500}},
      {"tooth form",
       [&](Call&, std::unique_ptr<QWidget>& o) {
         return own(o, std::make_unique<ToothFormWindow>(
                           MeshInputFromRecord(testing::CalculatedFixture("helical_shaper.ortwal_dat"))));
       },
       {1200, 800}},
  };
  for (const auto& w : windows) {
    SCOPED_TRACE(w.name);
    QString name;
    // On the large screen, then on the laptop's.
    for (const QRect placed : {QRect(QPoint(150, 120), w.size), QRect(2000, 30, 900, 660)}) {
      {
        Call first;
        std::unique_ptr<QWidget> owner;
        QWidget* window = w.make(first, owner);
        name = window->objectName();
        window->show();
        window->resize(placed.size());
        window->move(placed.topLeft());
        settle();
        window->hide();
      }
      Call second;
      std::unique_ptr<QWidget> owner;
      QWidget* window = w.make(second, owner);
      window->show();
      settle();
      EXPECT_EQ(QRect(window->pos(), window->size()), placed);
      window->hide();
    }
    // Saved where no screen is now (a screen since taken away): on the screen it opens on, at that size.
    ModuleSettings().setValue(QStringLiteral("windows/%1/geometry").arg(name), QRect(5000, 3000, 1000, 650));
    Call third;
    std::unique_ptr<QWidget> owner;
    QWidget* window = w.make(third, owner);
    window->show();
    settle();
    const QRect screen = window->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(window->frameGeometry()))
        << rectText(window->frameGeometry()).toStdString() << " on " << rectText(screen).toStdString();
    EXPECT_EQ(window->size(), QSize(1000, 650));
    window->hide();
  }
}

TEST_F(WindowLayout, AMaximisedWindowOpensMaximisedWithItsNormalSizeKept) {
  const auto open = [] {
    auto window =
        std::make_unique<ToothFormWindow>(MeshInputFromRecord(testing::CalculatedFixture("helical_shaper.ortwal_dat")));
    window->show();
    settle();
    return window;
  };
  {
    const auto window = open();
    window->resize(900, 600);
    window->move(100, 100);
    settle();
    window->showMaximized();
    settle();
    ASSERT_TRUE(window->isMaximized());
    window->hide();
  }
  const auto window = open();
  EXPECT_TRUE(window->isMaximized());
  window->showNormal();
  settle();
  EXPECT_EQ(window->size(), QSize(900, 600));
  EXPECT_EQ(window->pos(), QPoint(100, 100));
}

// The tooth form's first size, 1100 × 760, cut to a laptop's screen when it
// opens there, over the window that opened it.
TEST_F(WindowLayout, AWindowFirstOpenedOnALaptopIsNoLargerThanItsScreen) {
  const auto screens = QGuiApplication::screens();
  const auto named =
      std::find_if(screens.begin(), screens.end(), [](const QScreen* s) { return s->name() == "laptop"; });
  ASSERT_NE(named, screens.end());
  const QRect laptop = (*named)->availableGeometry();
  QWidget opener;
  opener.setGeometry(laptop.left() + 100, laptop.top() + 100, 400, 300);
  opener.show();
  settle();
  ToothFormWindow window(MeshInputFromRecord(testing::CalculatedFixture("helical_shaper.ortwal_dat")), &opener);
  window.show();
  settle();
  EXPECT_TRUE(laptop.contains(window.frameGeometry())) << rectText(window.frameGeometry()).toStdString();
}

}  // namespace
}  // namespace ortwal
