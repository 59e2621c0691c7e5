// The data file preview window: the start name, "ОК" following the file's
// existence, the rows of the chosen file, the heading colours and the result.
#include "ui/read_data_dialog.h"

#include <gtest/gtest.h>


#include <QAction>
#include <QFontInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <filesystem>

#include "common/sample_record.h"
#include "common/temp_dir.h"
#include "entry/data_file.h"
#include "support/codepage.h"
#include "support/dictionary.h"
#include "ui/file_dialogs.h"

namespace ortwal {
namespace {

QString u(const std::string& utf8) { return QString::fromStdString(utf8); }

const QColor kYellow(255, 255, 0);
const QColor kBlue(0, 0, 255);

class ReadDataDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data.ModuleDir = dir.path().string() + "/";
    GearPairData record = testing::CompleteRecord();
    ASSERT_EQ(WriteDataFile(record, dir.file("complete.ortwal_dat")), std::nullopt);
    ASSERT_EQ(WriteCalcDataSection(record, dir.file("complete.ortwal_dat")), std::nullopt);
    testing::WriteBytes(dir.file("small.ortwal_dat"),
                        Utf8ToCp1251("[IniData]\r\nZ1=17\r\n[SubjectCalc]\r\nS1=Тест\r\n"));
    RememberDataFileFolder(u(dir.file("complete.ortwal_dat")));  // the folder last used
  }
  void TearDown() override { SetFileDialogHook(nullptr); }

  std::vector<PreviewRow> expectedRows(const std::string& name) const {
    return PreviewRows(testing::ReadBytes(dir.file(name)));
  }

  testing::TempDir dir;
  GearPairData data;
};

TEST_F(ReadDataDialogTest, WindowIsSetUpAsTheModuleShowsIt) {
  TFormReadData dlg(data);
  EXPECT_EQ(dlg.objectName(), "TFormReadData");
  EXPECT_EQ(dlg.windowTitle(), u("Чтение исходных данных"));
  EXPECT_EQ(dlg.size(), QSize(680, 383));  // at first; resizable
  EXPECT_EQ(dlg.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  EXPECT_EQ(dlg.FilenameEdit->text(), "Default.ortwal_dat");
  EXPECT_EQ(dlg.btnOk->text(), u("ОК"));
  EXPECT_TRUE(dlg.btnOk->isDefault());
  EXPECT_EQ(dlg.btnCancel->text(), u("Отмена"));
  for (const char* name : {"FilenameEdit", "dbgBase", "btnOk", "btnCancel"})
    EXPECT_NE(dlg.findChild<QWidget*>(name), nullptr) << name;

  QTableView* grid = dlg.dbgBase;
  EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_EQ(grid->selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_TRUE(grid->showGrid());
  EXPECT_EQ(grid->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
  EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), u("Параметр"));
  EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), u("Значение"));
  EXPECT_TRUE(QFontInfo(grid->font()).fixedPitch());
}

TEST_F(ReadDataDialogTest, ShowingStartsFromTheLastFileNameAndLoadsIt) {
  struct Case {
    const char* name;
    std::string lastFileName;
    std::string shown;
  };
  const std::string full = dir.file("complete.ortwal_dat");
  const Case cases[] = {
      {"bare name taken from the folder last used", "complete.ortwal_dat", full},
      {"path kept as it is", full, full},
  };
  for (const Case& c : cases) {
    data.LastFileName = c.lastFileName;
    TFormReadData dlg(data);
    dlg.show();
    EXPECT_EQ(data.LastFileName, c.shown) << c.name;
    EXPECT_EQ(dlg.FilenameEdit->text(), u(c.shown)) << c.name;
    EXPECT_TRUE(dlg.btnOk->isEnabled()) << c.name;
    EXPECT_EQ(dlg.mdBase->rows(), expectedRows("complete.ortwal_dat")) << c.name;
    EXPECT_EQ(dlg.dbgBase->currentIndex().row(), 0) << c.name;
    EXPECT_EQ(dlg.dbgBase->model()->data(dlg.dbgBase->model()->index(0, 0)).toString(), u("Предмет расчета"));
    // The key as the file has it, for whoever edits the file by hand.
    EXPECT_EQ(dlg.dbgBase->model()->data(dlg.dbgBase->model()->index(0, 1), Qt::ToolTipRole).toString(),
              "[SubjectCalc]");
  }
}

// Where "Чтение" and "Запись" start: the folder last used while it exists, the
// module directory only while the user may write there, else the documents
// folder, else the home folder.
TEST(DataFileFolder, LastUsedElseDocuments) {
  testing::TempDir dir;
  std::filesystem::create_directories(dir.file("module"));
  std::filesystem::create_directories(dir.file("work"));
  std::filesystem::create_directories(dir.file("Documents"));
  const QString module = u(dir.file("module")), work = u(dir.file("work")), documents = u(dir.file("Documents")),
                home = u(dir.path().string());
  struct Case {
    const char* name;
    QString remembered, documents;
    bool moduleWritable;
    QString start;
  };
  const Case cases[] = {
      {"the folder last used", work, documents, false, work},
      {"nothing used yet", {}, documents, true, documents},
      {"the folder used is gone", u(dir.file("gone")), documents, true, documents},
      {"the module directory, writable", module + "/", documents, true, module},
      {"the module directory of an installation", module, documents, false, documents},
      {"no documents folder", {}, u(dir.file("no Documents")), true, home},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseDataFileFolder(c.remembered, module, c.moduleWritable, c.documents, home), c.start) << c.name;

  // Remembered from one dialog to the next, as a folder.
  RememberDataFileFolder(u(dir.file("work/pair.ortwal_dat")));
  EXPECT_EQ(DataFileFolder(dir.file("module") + "/"), work);
  EXPECT_EQ(DataFileStartPath("default.ortwal_dat", dir.file("module") + "/"), work + "/default.ortwal_dat");
  EXPECT_EQ(DataFileStartPath("/srv/pair.ortwal_dat", dir.file("module") + "/"), "/srv/pair.ortwal_dat");
}

TEST_F(ReadDataDialogTest, OkFollowsTheFileAndTheGridKeepsTheLastExistingOne) {
  data.LastFileName = "missing.ortwal_dat";
  TFormReadData dlg(data);
  dlg.show();
  EXPECT_FALSE(dlg.btnOk->isEnabled());
  EXPECT_EQ(dlg.mdBase->rowCount(), 0);

  dlg.FilenameEdit->setText(u(dir.file("small.ortwal_dat")));
  EXPECT_TRUE(dlg.btnOk->isEnabled());
  EXPECT_EQ(dlg.mdBase->rows(), expectedRows("small.ortwal_dat"));

  for (const std::string& name : {dir.file("gone.ortwal_dat"), dir.path().string(), std::string()}) {
    dlg.FilenameEdit->setText(u(name));
    EXPECT_FALSE(dlg.btnOk->isEnabled()) << name;
    EXPECT_EQ(dlg.mdBase->rows(), expectedRows("small.ortwal_dat")) << name;
  }

  // Typing the name key by key reaches the file at the last one.
  dlg.FilenameEdit->clear();
  const QString typed = u(dir.file("complete.ortwal_dat"));  // a temporary directory: ASCII only
  QTest::keyClicks(dlg.FilenameEdit, typed);
  EXPECT_EQ(dlg.FilenameEdit->text(), typed);
  EXPECT_TRUE(dlg.btnOk->isEnabled());
  EXPECT_EQ(dlg.mdBase->rows(), expectedRows("complete.ortwal_dat"));
}

TEST_F(ReadDataDialogTest, HeadingsAreYellowWhenCurrentAndBlueOtherwise) {
  data.LastFileName = "small.ortwal_dat";  // [IniData], Z1, [SubjectCalc], subject line
  TFormReadData dlg(data);
  dlg.show();
  const QAbstractItemModel* model = dlg.dbgBase->model();
  const auto colour = [&](int row, int column) { return model->data(model->index(row, column), Qt::ForegroundRole); };
  for (int column : {0, 1}) {
    EXPECT_EQ(colour(0, column).value<QColor>(), kYellow);
    EXPECT_FALSE(colour(1, column).isValid());
    EXPECT_EQ(colour(2, column).value<QColor>(), kBlue);
  }

  dlg.dbgBase->setCurrentIndex(model->index(2, 1));
  EXPECT_EQ(colour(0, 0).value<QColor>(), kBlue);
  EXPECT_EQ(colour(2, 0).value<QColor>(), kYellow);
  dlg.dbgBase->setCurrentIndex(model->index(1, 0));
  EXPECT_FALSE(colour(1, 0).isValid());
  EXPECT_EQ(colour(2, 0).value<QColor>(), kBlue);

  // The selected heading is drawn in its own colour, not the highlighted-text one.
  dlg.dbgBase->setCurrentIndex(model->index(0, 0));
  const QImage image = dlg.dbgBase->viewport()->grab(dlg.dbgBase->visualRect(model->index(0, 0))).toImage();
  int yellowish = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() > 200 && c.green() > 200 && c.blue() < 100) ++yellowish;
    }
  EXPECT_GT(yellowish, 10);
}

TEST_F(ReadDataDialogTest, OkAcceptsWithTheNameAndCancelLeavesNone) {
  data.LastFileName = "small.ortwal_dat";
  {
    TFormReadData dlg(data);
    dlg.show();
    QTest::mouseClick(dlg.btnOk, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.acceptedPath(), u(dir.file("small.ortwal_dat")));
  }
  {
    TFormReadData dlg(data);
    dlg.show();
    QTest::keyClick(dlg.FilenameEdit, Qt::Key_Return);  // "ОК" is the default button
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
  }
  for (bool escape : {false, true}) {
    TFormReadData dlg(data);
    dlg.show();
    if (escape)
      QTest::keyClick(&dlg, Qt::Key_Escape);
    else
      QTest::mouseClick(dlg.btnCancel, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_TRUE(dlg.acceptedPath().isEmpty());
  }
}

TEST_F(ReadDataDialogTest, BrowseDialogChoosesTheFile) {
  data.LastFileName = "complete.ortwal_dat";
  TFormReadData dlg(data);
  dlg.show();
  std::vector<FileDialogRequest> asked;
  std::optional<QString> answer = u(dir.file("small.ortwal_dat"));
  SetFileDialogHook([&](const FileDialogRequest& r) {
    asked.push_back(r);
    return answer;
  });

  dlg.FilenameEditBrowse->trigger();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_FALSE(asked[0].save);
  EXPECT_EQ(asked[0].filter, u("Файлы данных (*.ortwal_dat)"));
  EXPECT_EQ(asked[0].defaultSuffix, "ortwal_dat");
  EXPECT_EQ(asked[0].initialPath, u(dir.file("complete.ortwal_dat")));
  EXPECT_EQ(dlg.FilenameEdit->text(), u(dir.file("small.ortwal_dat")));
  EXPECT_EQ(dlg.mdBase->rows(), expectedRows("small.ortwal_dat"));

  answer.reset();  // cancelled
  dlg.FilenameEditBrowse->trigger();
  EXPECT_EQ(dlg.FilenameEdit->text(), u(dir.file("small.ortwal_dat")));
}

TEST_F(ReadDataDialogTest, TextsAreTranslatedWhenShown) {
  ModuleDictionary().loadFromBytes(
      Utf8ToCp1251("\"Чтение исходных данных\"=\"Reading input data\"\r\n\"Да\"=\"Yes\"\r\n\"Отмена\"=\"Cancel\"\r\n"
                   "\"Предмет расчета\"=\"Subject\"\r\n"));
  data.LastFileName = "small.ortwal_dat";
  TFormReadData dlg(data);
  dlg.show();
  FreeDictionary();
  EXPECT_EQ(dlg.windowTitle(), "Reading input data");
  EXPECT_EQ(dlg.btnOk->text(), "Yes");
  EXPECT_EQ(dlg.btnCancel->text(), "Cancel");
  EXPECT_EQ(dlg.mdBase->rows()[2].name, "Subject");
}

}  // namespace
}  // namespace ortwal
