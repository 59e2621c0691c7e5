// The materials library as built, loaded from the module directory: its
// window over the sample materials table, its answers, and the module's own
// use of it through the material pick and the strength window's buttons.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "common/temp_dir.h"
#include "forms/material_library.h"
#include "forms/material_record.h"
#include "forms/strength_form.h"
#include "support/codepage.h"
#include "ui/modal_driver.h"
#include "ui/typing.h"

namespace ortwal {
namespace {

using testing::typeText;
using testing::WhenModal;

const QString kWindow = QStringLiteral("LomtexMaterialChoice");

MaterialEntry loadEntry(const std::string& path) {
  void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);  // kept: the library is never unmapped anyway
  EXPECT_NE(library, nullptr) << ::dlerror();
  return library ? reinterpret_cast<MaterialEntry>(::dlsym(library, "EXP_material")) : nullptr;
}

MaterialEntry moduleEntry() {
  static const MaterialEntry entry = loadEntry(std::string(ORTWAL_MODULE_DIR) + kMaterialsLibraryFile);
  return entry;
}

struct Answer {
  std::string text;
  int result;
};

// One call of the entry with `act` driving its window.
Answer callLibrary(MaterialEntry entry, const std::string& text, const std::function<void(QWidget*)>& act) {
  auto acted = WhenModal(kWindow, [&](QWidget* w) {
    act(w);
    if (w->isVisible()) {  // a test that leaves the window open must not hang the run
      ADD_FAILURE() << "the material window stayed open";
      testing::CloseDialog(w);
    }
  });
  unsigned char result = 0xAA;
  const char* answer = entry(0, 0, 1, text.c_str(), &result);
  EXPECT_TRUE(*acted) << "the material window did not open";
  return {answer ? answer : "<no answer>", result};
}

// The text the module offers for a material, in Windows-1251.
std::string offeredText(const char* name, int32_t hardness, double sigmaHd, double sigmaFd) {
  return Utf8ToCp1251(MaterialToText(FillMaterial(name, hardness, 0, sigmaHd, sigmaFd, 0, 0, 0, 0, 0)));
}

QTableView* grid(QWidget* w) { return w->findChild<QTableView*>("grdMaterials"); }
QLineEdit* search(QWidget* w) { return w->findChild<QLineEdit*>("edtSearch"); }
QPushButton* okButton(QWidget* w) { return w->findChild<QPushButton*>("btnOk"); }
QString label(QWidget* w, const char* name) { return w->findChild<QLabel*>(name)->text(); }

// A shown line as "designation | treatment | hardness".
std::string lineText(QWidget* w, int line) {
  const QAbstractItemModel* m = grid(w)->model();
  if (line < 0 || line >= m->rowCount()) return "<none>";
  QStringList cells;
  for (int c = 0; c < 3; ++c) cells << m->index(line, c).data().toString();
  return cells.join(QStringLiteral(" | ")).toStdString();
}

std::string currentLine(QWidget* w) { return lineText(w, grid(w)->currentIndex().row()); }

std::string repeated(const std::string& s, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += s;
  return out;
}

void pressEscape(QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }

MaterialPick readBack(const Answer& a) {
  Material record;
  MaterialPick pick;
  EXPECT_TRUE(TextToMaterial(Cp1251ToUtf8(a.text), record, pick)) << a.text;
  return pick;
}

TEST(MaterialsLibrary, OfferedMaterialIsPreselectedAndChoosingAnswersItsRecord) {
  const Answer a = callLibrary(moduleEntry(), offeredText("40Х", 270, 2100, 1000), [](QWidget* w) {
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Материалы зубчатых колес"));
    EXPECT_EQ(label(w, "lblOffered"), QString::fromUtf8("Текущий материал: 40Х, 270 HB"));
    EXPECT_EQ(grid(w)->model()->rowCount(), 22);
    EXPECT_EQ(currentLine(w), "40Х | улучшение | 270 HB");
    // The table's 0 of an allowable stress its sources did not give is said, not shown as a stress.
    ASSERT_EQ(lineText(w, 0), "45 | нормализация | 190 HB");
    EXPECT_EQ(grid(w)->model()->index(0, 4).data().toString(), QString::fromUtf8("нет данных"));
    EXPECT_EQ(grid(w)->model()->index(0, 3).data().toString(), QStringLiteral("994"));
    EXPECT_TRUE(okButton(w)->isEnabled());
    EXPECT_TRUE(okButton(w)->isDefault());
    okButton(w)->click();
  });
  ASSERT_EQ(a.result, 1);
  // Windows-1251 on the wire; 29 fields each closed by '#'; the treatment rides in the second.
  EXPECT_EQ(a.text.rfind("40\xD5#", 0), 0u);
  EXPECT_EQ(std::count(a.text.begin(), a.text.end(), '#'), 29);
  EXPECT_EQ(a.text.back(), '#');
  EXPECT_EQ(Cp1251ToUtf8(a.text).rfind("40Х#улучшение#_#270#", 0), 0u);
  const MaterialPick p = readBack(a);
  EXPECT_EQ(p.Name, "40Х");
  EXPECT_EQ(p.HRCHB, 270);
  EXPECT_EQ(p.Sigma_Hd, 2100);
  EXPECT_EQ(p.Sigma_Fd, 1002.9);
  EXPECT_EQ(p.Sigma_Hlim, 610);
  EXPECT_EQ(p.Sigma_Flim, 472.5);
  EXPECT_EQ(p.Sh, 1.1);
  EXPECT_EQ(p.Sf, 1.7);
  EXPECT_EQ(p.Mf, 6);
}

TEST(MaterialsLibrary, PreselectionAndCancelAnsweringTheTextUnchanged) {
  struct Case {
    const char* name;
    std::string text;
    const char* preselected;
    std::string offered;  // the window's first line
  };
  const Case cases[] = {
      {"improved 40Х by hardness", offeredText("40Х", 270, 2100, 1000), "40Х | улучшение | 270 HB",
       "Текущий материал: 40Х, 270 HB"},
      {"hardened 40ХН, nearest by hardness", offeredText("40ХН", 60, 2150, 1035),
       "40ХН | закалка ТВЧ по контуру | 50 HRC", "Текущий материал: 40ХН, 60 HRC"},
      {"nitrided 40Х, nearest by stresses", offeredText("40Х", 52, 1800, 1000), "40Х | азотирование | 55 HRC",
       "Текущий материал: 40Х, 52 HRC"},
      {"Latin letters, lower case", offeredText("40xh", 280, 2100, 1040), "40ХН | улучшение | 280 HB",
       "Текущий материал: 40xh, 280 HB"},
      {"a grade not in the table", offeredText("Ст3", 150, 500, 200), "45 | нормализация | 190 HB",
       "Текущий материал: Ст3, 150 HB"},
      {"no designation", offeredText("", 0, 0, 0), "45 | нормализация | 190 HB", "Текущий материал не указан"},
      {"unreadable hardness", "40\xD5#_#_#\xF2\xE2\xB8\xF0\xE4\xE0\xFF#", "45 | нормализация | 190 HB",
       "Текущий материал не распознан"},
      {"bytes of every kind", "\x98\xFF\x01\x7F##\x80#,#\x81\x1F\xFE#", "45 | нормализация | 190 HB",
       "Текущий материал не распознан"},
      {"markup, control characters and a designation too long to show",
       "<b>\x01" + std::string(300, '\xC6') + "#_#_#200#", "45 | нормализация | 190 HB",
       "Текущий материал: <b> " + repeated("Ж", 35) + "…, 200 HB"},
      {"empty text", "", "45 | нормализация | 190 HB", "Текущий материал не указан"},
      {"the driving gear's, offered for the driven gear without one",
       Utf8ToCp1251("40Х#_#DrivingGearsMaterial#270#0.000#0.000#0.000#0.000#0.000#0.000#0.000#0.000#0.000#0.000#"
                    "0.000#1000.000#0.000#0.000#0.000#2100.000#0.000#0.000#0.000#0#_#_#0#_#_#"),
       "40Х | улучшение | 270 HB",
       "Материал ведомого колеса не указан; предложен материал ведущего колеса: 40Х, 270 HB"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const Answer a = callLibrary(moduleEntry(), k.text, [&](QWidget* w) {
      EXPECT_EQ(currentLine(w), k.preselected);
      EXPECT_EQ(label(w, "lblOffered").toStdString(), k.offered);
      EXPECT_LT(w->width(), 1000);
      pressEscape(w);
    });
    EXPECT_EQ(a.result, 0);
    EXPECT_EQ(a.text, k.text);
  }
}

TEST(MaterialsLibrary, SearchFiltersByDesignationOrTreatment) {
  struct Case {
    const char* name;
    const char* typed;
    int lines;
    const char* current;  // the current line after the search
  };
  // In order, one window: the chosen line stays while the search still shows it.
  const Case cases[] = {
      {"designation, lower case", "40х", 8, "40Х | улучшение | 270 HB"},
      {"designation in Latin letters", "40X", 8, "40Х | улучшение | 270 HB"},
      {"treatment, any case, blanks around", "  твч ", 5, "45 | закалка ТВЧ по контуру | 50 HRC"},
      {"part of a treatment", "ЦЕМЕНТ", 6, "20ХН3А | цементация | 59 HRC"},
      {"nothing matches", "бронза", 0, "<none>"},
      {"search cleared", "", 22, "45 | нормализация | 190 HB"},
  };
  callLibrary(moduleEntry(), offeredText("40Х", 270, 2100, 1000), [&](QWidget* w) {
    for (const Case& k : cases) {
      SCOPED_TRACE(k.name);
      search(w)->setText(QString::fromUtf8(k.typed));
      const QAbstractItemModel* m = grid(w)->model();
      ASSERT_EQ(m->rowCount(), k.lines);
      for (int line = 0; line < m->rowCount(); ++line) {
        const QString shown = m->index(line, 0).data().toString() + " " + m->index(line, 1).data().toString();
        const QString wanted = QString::fromUtf8(k.typed).trimmed().replace('X', QChar(0x0425));
        EXPECT_TRUE(shown.contains(wanted, Qt::CaseInsensitive)) << shown.toStdString();
      }
      EXPECT_EQ(currentLine(w), k.current);
      EXPECT_EQ(okButton(w)->isEnabled(), k.lines > 0);
    }
    EXPECT_EQ(label(w, "lblStatus"), QString::fromUtf8("Материалов: 22"));
    pressEscape(w);
  });
}

TEST(MaterialsLibrary, ChosenByKeyboardOrDoubleClick) {
  struct Case {
    const char* name;
    std::function<void(QWidget*)> act;
    const char* designation;
    int32_t hardness;
  };
  const Case cases[] = {
      {"search, arrow down, Enter",
       [](QWidget* w) {
         typeText(search(w), QString::fromUtf8("азот"));
         QTest::keyClick(search(w), Qt::Key_Down);  // from 40ХН2МА to 40Х
         QTest::keyClick(search(w), Qt::Key_Return);
       },
       "40Х", 55},
      {"arrow down and Enter in the list",
       [](QWidget* w) {
         QTest::keyClick(grid(w), Qt::Key_Down);
         QTest::keyClick(grid(w), Qt::Key_Return);
       },
       "40ХН", 280},
      {"double click on a line",
       [](QWidget* w) {
         QTableView* g = grid(w);
         const QModelIndex line = g->model()->index(16, 1);  // 20Х, carburized
         g->scrollTo(line);
         // A double click as the platform delivers it: press and release, then the double click.
         QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(line).center());
         QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(line).center());
       },
       "20Х", 58},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const Answer a = callLibrary(moduleEntry(), offeredText("40Х", 270, 2100, 1000), k.act);
    ASSERT_EQ(a.result, 1);
    const MaterialPick p = readBack(a);
    EXPECT_EQ(p.Name, k.designation);
    EXPECT_EQ(p.HRCHB, k.hardness);
  }
}

TEST(MaterialsLibrary, WithoutATableTheListIsEmptyAndOnlyCancelWorks) {
  testing::TempDir dir;  // the library alone, without gear_b15.DBF beside it
  std::filesystem::copy_file(std::string(ORTWAL_MODULE_DIR) + kMaterialsLibraryFile, dir.file(kMaterialsLibraryFile));
  const MaterialEntry entry = loadEntry(dir.file(kMaterialsLibraryFile));
  ASSERT_NE(entry, nullptr);
  const std::string text = offeredText("40Х", 270, 2100, 1000);
  bool stayedOpen = false;
  const Answer a = callLibrary(entry, text, [&](QWidget* w) {
    EXPECT_EQ(grid(w)->model()->rowCount(), 0);
    EXPECT_FALSE(okButton(w)->isEnabled());
    EXPECT_TRUE(label(w, "lblStatus").contains(QStringLiteral("gear_b15.DBF")));
    QTest::keyClick(search(w), Qt::Key_Return);
    QTest::mouseClick(grid(w)->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    stayedOpen = w->isVisible();
    pressEscape(w);
  });
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(a.result, 0);
  EXPECT_EQ(a.text, text);
}

TEST(MaterialsLibrary, CallersThatCannotShowAWindowAreRefused) {
  const std::string text = offeredText("40Х", 270, 2100, 1000);

  // Another thread of a process with a QApplication.
  Answer a{"", -1};
  std::thread([&] {
    unsigned char result = 0xAA;
    const char* answer = moduleEntry()(0, 0, 1, text.c_str(), &result);
    a = {answer ? answer : "<no answer>", result};
  }).join();
  EXPECT_EQ(a.result, 0);
  EXPECT_EQ(a.text, text);

  // A process without any Qt application.
  const std::string python = "/usr/bin/python3";
  if (!std::filesystem::exists(python)) GTEST_SKIP() << "no " << python;
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "a plain python3 cannot load a library built with AddressSanitizer";
#endif
  const std::string script =
      "import ctypes, sys\n"
      "f = ctypes.CDLL(sys.argv[1]).EXP_material\n"
      "f.restype = ctypes.c_char_p\n"
      "f.argtypes = [ctypes.c_int32, ctypes.c_int32, ctypes.c_ubyte, ctypes.c_char_p, ctypes.POINTER(ctypes.c_ubyte)]\n"
      "r = ctypes.c_ubyte(170)\n"
      "a = f(0, 0, 1, bytes.fromhex(sys.argv[2]), ctypes.byref(r))\n"
      "print(\"answer\", r.value, a.hex())\n";
  QByteArray hex = QByteArray::fromStdString(text).toHex();
  const std::string command = python + " -c '" + script + "' " + ORTWAL_MODULE_DIR + kMaterialsLibraryFile + " " +
                              hex.toStdString() + " 2>&1";
  std::string output;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    EXPECT_EQ(::pclose(pipe), 0) << output;
  }
  EXPECT_NE(output.find("lomtex: "), std::string::npos) << output;  // said why
  EXPECT_NE(output.find("answer 0 " + hex.toStdString() + "\n"), std::string::npos) << output;
}

GearPairData moduleRecord() {
  GearPairData d;
  d.ModuleDir = ORTWAL_MODULE_DIR;
  return d;
}

TEST(MaterialsLibrary, TheModulesPickTakesTheChoice) {
  GearPairData d = moduleRecord();
  d.Pick.Name = "40Х";
  d.Pick.HRCHB = 270;
  d.Pick.Sigma_Hd = 2100;
  d.Pick.Sigma_Fd = 1000;
  const MaterialPick before = d.Pick;
  auto cancelled = WhenModal(kWindow, pressEscape);
  EXPECT_EQ(PickMaterialFromLibrary(d, 1), 0);
  EXPECT_TRUE(*cancelled);
  EXPECT_EQ(d.Pick, before);
  EXPECT_TRUE(d.MaterialText_1.empty());

  auto acted = WhenModal(kWindow, [](QWidget* w) {
    EXPECT_EQ(currentLine(w), "40Х | улучшение | 270 HB");
    search(w)->setText(QString::fromUtf8("нормализ"));
    QTest::keyClick(search(w), Qt::Key_Return);
  });
  ASSERT_EQ(PickMaterialFromLibrary(d, 1), 1);
  EXPECT_TRUE(*acted);
  EXPECT_EQ(d.Pick.Name, "45");
  EXPECT_EQ(d.Pick.HRCHB, 190);
  EXPECT_EQ(d.Pick.Sigma_Hd, 994);
  EXPECT_EQ(d.Pick.Sigma_Fd, 0);
  EXPECT_EQ(d.Pick.Sigma_Hlim, 450);
  EXPECT_EQ(d.Pick.Sigma_Flim, 332.5);
  EXPECT_EQ(d.MaterialText_1.rfind("45#нормализация#_#190#", 0), 0u);
  EXPECT_TRUE(d.MaterialText_2.empty());
}

TEST(MaterialsLibrary, StrengthWindowsGear2ButtonStartsFromGear1) {
  GearPairData d = moduleRecord();
  StrengthForm form(d);
  form.edtMaterial_1 = "40Х";
  form.edtSigmaHd_1.setValue(2100);
  form.edtSigmaFd_1.setValue(1002.9);
  form.edtHRCHB_1.setValue(270);
  form.edtMaterial_2 = "  ";

  // Gear 1's material is where the choice starts, not gear 2's current one.
  const auto offeredGear1 = [](QWidget* w) {
    EXPECT_EQ(label(w, "lblOffered"),
              QString::fromUtf8("Материал ведомого колеса не указан; предложен материал ведущего колеса: 40Х, 270 HB"));
    EXPECT_EQ(currentLine(w), "40Х | улучшение | 270 HB");
  };
  auto cancelled = WhenModal(kWindow, [&](QWidget* w) {
    offeredGear1(w);
    pressEscape(w);
  });
  EXPECT_FALSE(form.sbMaterial_AnswerClick(2));
  EXPECT_TRUE(*cancelled);
  EXPECT_EQ(form.edtMaterial_2, "  ");
  EXPECT_FALSE(d.MaterialFromLibrary_2);

  d.Sigma_Hlim_2 = d.Sigma_Flim_2 = 700;
  auto chosen = WhenModal(kWindow, [&](QWidget* w) {
    offeredGear1(w);
    QTest::keyClick(grid(w), Qt::Key_Down);  // 40ХН, improved
    QTest::keyClick(grid(w), Qt::Key_Return);
  });
  ASSERT_TRUE(form.sbMaterial_AnswerClick(2));
  EXPECT_TRUE(*chosen);
  EXPECT_EQ(form.edtMaterial_2, "40ХН");
  EXPECT_EQ(form.edtHRCHB_2.text(), "280");
  EXPECT_EQ(d.Mater_Gears_2, "40ХН");
  EXPECT_EQ(d.HRCHB_2, 280);
  EXPECT_EQ(d.Sigma_Hd_2, 2100);
  EXPECT_EQ(d.Sigma_Fd_2, 1040);
  EXPECT_TRUE(d.MaterialFromLibrary_2);
  EXPECT_EQ(d.Sigma_Hlim_2, 0);  // filled from the table again by the endurance window
  EXPECT_EQ(d.Sigma_Flim_2, 0);
  EXPECT_EQ(form.edtMaterial_1, "40Х");
  EXPECT_FALSE(d.MaterialFromLibrary_1);
}

}  // namespace
}  // namespace ortwal
