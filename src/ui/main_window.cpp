// The main window: the calculation buttons enabled by the stage reached, the
// menu of the data files, and the variant dialog.
#include "ui/main_window.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "entry/data_file.h"
#include "ui/module_call.h"
#include "support/dictionary.h"
#include "support/product.h"
#include "support/text.h"
#include "ui/calc_windows.h"
#include "ui/command_keys.h"
#include "ui/file_dialogs.h"
#include "ui/gear_picture.h"
#include "ui/help.h"
#include "ui/language_menu.h"
#include "ui/message_box.h"
#include "ui/read_data_dialog.h"
#include "ui/translate_window.h"
#include "ui/window_placement.h"

namespace ortwal {
namespace {

QString tr8(const char* text) { return QString::fromStdString(Translate(text)); }

QPushButton* calculationButton(QWidget* parent, const char* name, const char* caption) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  button->setObjectName(name);
  button->setMinimumSize(144, 37);
  QFont font = button->font();
  font.setPointSizeF(8);  // the captions fit the buttons' least width
  button->setFont(font);
  button->setStyleSheet(QStringLiteral("padding: 1px;"));
  return button;
}

}  // namespace

TMainForm::TMainForm(ModuleCall& call, QWidget* owner) : QDialog(owner), call_(call) {
  setObjectName("TMainForm");
  setWindowTitle(QString::fromUtf8("Расчеты цилиндрической зубчатой передачи внешнего зацепления"));
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);

  auto* menuBar = new QMenuBar(this);
  QMenu* menu = menuBar->addMenu(QString::fromUtf8("Исходные данные"));
  const auto item = [&](const char* name, const char* text, CommandKey key, void (TMainForm::*run)()) {
    QAction* action = menu->addAction(QString::fromUtf8(text), this, run);
    action->setObjectName(name);
    SetCommandKey(action, key, action->text());
    return action;
  };
  miNew = item("miNew", "Новый расчет", CommandKey::newCalculation, &TMainForm::miNewClick);
  miRead = item("miRead", "Чтение", CommandKey::read, &TMainForm::miReadClick);
  miWrite = item("miWrite", "Запись", CommandKey::write, &TMainForm::miWriteClick);
  menu->addSeparator();
  miExit = item("miExit", "Выход", CommandKey::finish, &TMainForm::miExitClick);
  for (QAction* action : menu->actions()) addAction(action);  // shortcuts work with the menu closed
  AddLanguageMenu(menuBar, this);
  // F1 is the window's own help key (InstallHelp); the item only shows it.
  QMenu* help = menuBar->addMenu(QString::fromUtf8("Справка"));
  miHelpContents = help->addAction(QString::fromUtf8("Содержание\tF1"), this, [this] { ShowHelp(101, this); });
  miHelpContents->setObjectName("miHelpContents");
  miAbout = help->addAction(QString::fromUtf8("О программе"), this, &TMainForm::miAboutClick);
  miAbout->setObjectName("miAbout");

  // Left: the picture of a meshing pair on a sunken panel, with the product
  // label in its corner; the picture takes the room the window is given.
  auto* panel = new QFrame(this);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  auto* picture = new GearPicture(panel);
  auto* panelLayout = new QVBoxLayout(panel);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  panelLayout->addWidget(picture);
  auto* label = new QLabel(QString::fromStdString(ProductTitle()), picture);
  label->setObjectName("lblProduct");
  QFont labelFont(QStringLiteral("DejaVu Serif"));
  labelFont.setPixelSize(37);
  labelFont.setBold(true);
  labelFont.setItalic(true);
  label->setFont(labelFont);
  label->setStyleSheet(QStringLiteral("color: navy; background: transparent;"));
  label->move(8, 4);
  label->adjustSize();

  btnProjCalc = calculationButton(this, "btnProjCalc", "Проектный расчет");
  btnGeomCalc = calculationButton(this, "btnGeomCalc", "Геометрический расчет");
  btnStrCalc = calculationButton(this, "btnStrCalc", "Расчет на прочность");
  btnTimeCalc = calculationButton(this, "btnTimeCalc", "Расчет на выносливость");
  btnStrCalc->setEnabled(false);
  btnTimeCalc->setEnabled(false);
  connect(btnProjCalc, &QPushButton::clicked, this, &TMainForm::btnProjCalcClick);
  connect(btnGeomCalc, &QPushButton::clicked, this, &TMainForm::btnGeomCalcClick);
  connect(btnStrCalc, &QPushButton::clicked, this, &TMainForm::btnStrCalcClick);
  connect(btnTimeCalc, &QPushButton::clicked, this, &TMainForm::btnTimeCalcClick);
  btnGeomCalc->setDefault(true);

  auto* date = new QLabel(QString::fromStdString(BuildDateText()), this);
  date->setToolTip(QString::fromStdString(Translate("Дата сборки программы")));
  date->setObjectName("lblDate");

  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {btnProjCalc, btnGeomCalc, btnStrCalc, btnTimeCalc}) buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(date, 0, Qt::AlignRight);
  auto* body = new QHBoxLayout;
  body->addWidget(panel, 1);
  body->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menuBar);
  layout->addLayout(body);
  InstallHelp(this, 101);

  // Creation: the variant and the file name a new call starts from.
  GearPairData& d = call_.data;
  d.VariantCalc = vcX;
  d.AskVariant = true;
  miWrite->setEnabled(false);
  d.LastFileName = kDefaultDataFileName;
  call_.files.ResultsWritten = false;
}

void TMainForm::miAboutClick() {
  QMessageBox box(QMessageBox::Information, QString::fromStdString(Translate("О программе")),
                  QString::fromStdString(ProductTitle()), QMessageBox::Ok, this);
  box.setObjectName("AboutBox");
  const std::string details = ReplaceFirstPlaceholder(
      ReplaceFirstPlaceholder(Translate("Расчет цилиндрической эвольвентной зубчатой передачи внешнего зацепления, "
                                        "прямозубой и косозубой: геометрия, контроль, допуски, прочность, "
                                        "выносливость, проектный расчет.||Версия %s, сборка %s."),
                              ProductVersion()),
      BuildDateText());
  box.setInformativeText(QString::fromStdString(ReplaceAll(details, "\r\n", "\n")) +
                         QStringLiteral("\nQt ") + QString::fromLatin1(qVersion()));
  box.setIconPixmap(windowIcon().pixmap(64, 64));
  NameAcceptButton(box);
  box.exec();
}

// The size and place of the last call, else centred as a dialog opens.
void TMainForm::showEvent(QShowEvent* event) {
  TranslateWindow(this);
  if (!event->spontaneous()) RestorePlacement(this);
  QDialog::showEvent(event);
}

void TMainForm::hideEvent(QHideEvent* event) {
  if (!event->spontaneous()) SavePlacement(this);  // closed, not minimised
  QDialog::hideEvent(event);
}

void TMainForm::calculationStageReset() {
  btnStrCalc->setEnabled(false);
  btnTimeCalc->setEnabled(false);
  call_.data.CalcStage = 0;
}

// Closing the variant dialog (Esc, the close box) cancels the command.
void TMainForm::btnGeomCalcClick() {
  GearPairData& d = call_.data;
  if (d.AskVariant && call_.variant->exec() != QDialog::Accepted) return;
  btnTimeCalc->setEnabled(false);
  d.CalcStage = 0;
  showGeometry();
}

// The geometry window; a geometric calculation finished there enables the
// strength check, whichever command opened it.
void TMainForm::showGeometry() {
  GearPairData& d = call_.data;
  call_.geometry->exec();
  d.AskVariant = false;
  miWrite->setEnabled(true);
  btnStrCalc->setEnabled(MayCalculate(Calculation::strength, d.CalcStage));
}

void TMainForm::btnStrCalcClick() {
  call_.strength->exec();
  btnTimeCalc->setEnabled(MayCalculate(Calculation::endurance, call_.data.CalcStage));
}

void TMainForm::btnTimeCalcClick() { call_.resource->exec(); }

// The design needs no geometry; a proposal taken into the geometry opens the
// geometry window on it.
void TMainForm::btnProjCalcClick() {
  call_.design->exec();
  if (!call_.design->proposalTaken()) return;
  call_.geometry->logic().reflectDataFile();
  btnGeomCalcClick();
}

// The data in hand are offered for saving first; closing the variant dialog
// cancels the new calculation, which then changes nothing.
void TMainForm::miNewClick() {
  if (!confirmUnsavedInputs()) return;
  if (call_.variant->exec() != QDialog::Accepted) return;
  call_.files.ResultsWritten = false;
  call_.ResetToDefaults();
  call_.files.unsaved.saved(call_.data);
  showGeometry();
}

void TMainForm::miReadClick() {
  TFormReadData preview(call_.data, this);
  if (preview.exec() != QDialog::Accepted) return;
  // A file that is no data file is refused before the calculation is reset.
  const std::string path = preview.acceptedPath().toStdString();
  const FileContents file = ReadWholeFile(path, IniFile::kMaxBytes);
  if (file.status == ReadStatus::Ok && !HasDataSections(IniFile::fromBytes(file.bytes)) &&
      file.bytes.find_first_not_of(" \t\r\n") != std::string::npos) {
    ShowMessage(this, MessageKind::Error,
                ReplaceFirstPlaceholder(Translate("Не удается прочитать файл %s"), path) + "||" + NotADataFileMessage());
    return;
  }
  if (!confirmUnsavedInputs()) return;
  call_.ResetToDefaults();
  call_.data.AskVariant = false;
  call_.data.LastFileName = path;
  const ReadDataResult read = call_.ReadDataFile(call_.data.LastFileName);
  call_.data.AskVariant = false;
  if (read.status == ReadStatus::Ok) RememberDataFileFolder(preview.acceptedPath());
  call_.files.unsaved.saved(call_.data);
}

void TMainForm::miWriteClick() { writeData(); }

bool TMainForm::writeData() {
  GearPairData& d = call_.data;
  const auto path = AskFile(this, {.save = true,
                                   .title = tr8("Запись исходных данных"),
                                   .filter = tr8("Файлы данных (*.ortwal_dat)"),
                                   .defaultSuffix = QStringLiteral("ortwal_dat"),
                                   .initialPath = DataFileStartPath(d.LastFileName, d.ModuleDir)});
  if (!path) return false;
  d.LastFileName = path->toStdString();
  if (const auto failure = WriteDataFile(d, d.LastFileName, kInputsAndResults)) {
    ShowMessage(this, MessageKind::Error, failure->message + "||" + failure->reason);
    return false;
  }
  RememberDataFileFolder(*path);
  call_.files.unsaved.saved(d);
  return true;
}

bool TMainForm::confirmUnsavedInputs() {
  if (!call_.files.unsaved.changed()) return true;
  switch (AskYesNoCancel(this, "Исходные данные изменены после последней записи.||Сохранить изменения?")) {
    case Answer::yes:
      return writeData();
    case Answer::no:
      return true;
    case Answer::cancel:
      break;
  }
  return false;
}

void TMainForm::done(int result) {
  if (!confirmUnsavedInputs()) return;
  QDialog::done(result);
}

void TMainForm::miExitClick() { close(); }

TFormVariantCalc::TFormVariantCalc(GearPairData& record, QWidget* parent) : QDialog(parent), d_(record) {
  setObjectName("TFormVariantCalc");
  setWindowTitle(QString::fromUtf8("Вариант расчета"));
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
  auto* frame = new QFrame(this);
  frame->setFrameStyle(QFrame::Box | QFrame::Raised);
  auto* column = new QVBoxLayout(frame);
  const auto variantButton = [&](const char* name, const char* caption, TVariantCalc variant) {
    auto* button = new QPushButton(QString::fromUtf8(caption), frame);
    button->setObjectName(name);
    button->setMinimumSize(252, 25);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, variant] {
      d_.VariantCalc = variant;
      accept();
    });
    column->addWidget(button);
    return button;
  };
  btnVarAw = variantButton("btnVarAw", "По межосевому расстоянию", vcAw);
  btnVarX = variantButton("btnVarX", "По коэффициентам смещения", vcX);
  btnVarDa = variantButton("btnVarDa", "По диаметрам вершин колес", vcDa);
  btnVarX->setDefault(true);
  setTabOrder(btnVarX, btnVarAw);
  setTabOrder(btnVarAw, btnVarDa);
  // The buttons as wide as the dialog, in its middle.
  auto* layout = new QVBoxLayout(this);
  layout->addStretch();
  layout->addWidget(frame);
  layout->addStretch();
  InstallHelp(this, 111);
}

void TFormVariantCalc::showEvent(QShowEvent* event) {
  TranslateWindow(this);
  btnVarX->setFocus();
  QDialog::showEvent(event);
}

}  // namespace ortwal
