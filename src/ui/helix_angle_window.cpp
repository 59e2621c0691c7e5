// Helix angle for a wanted sum of shifts at the given centre distance.
#include "ui/helix_angle_window.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "forms/record_adapters.h"
#include "ui/num_edit.h"
#include "ui/roller_picker.h"
#include "ui/translate_window.h"

namespace ortwal {
namespace {

NumEdit* angleBox(QWidget* parent, const char* name) {
  auto* box = new NumEdit(parent);
  box->setObjectName(name);
  box->setValueType(vtNmInteger);
  box->setReadOnly(true);
  box->setFocusPolicy(Qt::NoFocus);
  box->setFixedWidth(44);
  box->setAlignment(Qt::AlignRight);
  return box;
}

}  // namespace

TFormCalcBetn::TFormCalcBetn(GearPairData& record, QWidget* parent) : QDialog(parent), d_(record) {
  setObjectName("TFormCalcBetn");
  setWindowTitle(QString::fromUtf8("Расчет угла наклона зубьев по суммарному коэффициенту смещения"));
  // Opened at the pointer, with a title bar by which it can be moved aside.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  auto* frame = new QFrame(this);
  frame->setFrameStyle(QFrame::Panel | QFrame::Raised);

  auto* lblXE = new QLabel(QString::fromUtf8("Суммарный коэффициент смещения"), frame);
  lblXE->setObjectName("lblXE");
  edtXE = new NumEdit(frame);
  edtXE->setObjectName("edtXE");
  edtXE->setValue(0);
  edtXE->setFixedWidth(80);
  sbCalcBetn = new QToolButton(frame);
  sbCalcBetn->setObjectName("sbCalcBetn");
  sbCalcBetn->setText(QStringLiteral("="));
  sbCalcBetn->setToolTip(
      QString::fromUtf8("Расчет угла наклона зубьев\nпо суммарному коэффициенту смещения"));
  connect(sbCalcBetn, &QToolButton::clicked, this, &TFormCalcBetn::sbCalcBetnClick);

  auto* lblBet = new QLabel(QString::fromUtf8("Расчетное значение угла наклона зубьев"), frame);
  lblBet->setObjectName("lblBet");
  edtBet_Deg = angleBox(frame, "edtBet_Deg");
  edtBet_Min = angleBox(frame, "edtBet_Min");
  edtBet_Sec = angleBox(frame, "edtBet_Sec");

  btnOk = new QPushButton(QString::fromUtf8("ОК"), frame);
  btnOk->setObjectName("btnOk");
  btnOk->setDefault(true);
  btnCancel = new QPushButton(QString::fromUtf8("Отмена"), frame);
  btnCancel->setObjectName("btnCancel");
  btnCancel->setAutoDefault(false);
  connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* sum = new QHBoxLayout;
  sum->addWidget(lblXE);
  sum->addStretch();
  sum->addWidget(edtXE);
  sum->addWidget(sbCalcBetn);
  auto* angle = new QHBoxLayout;
  angle->addStretch();
  for (auto [box, sign] : {std::pair{edtBet_Deg, "°"}, {edtBet_Min, "'"}, {edtBet_Sec, "\""}}) {
    angle->addWidget(box);
    angle->addWidget(new QLabel(QString::fromUtf8(sign), frame));
  }
  angle->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);
  auto* column = new QVBoxLayout(frame);
  column->addLayout(sum);
  column->addWidget(lblBet, 0, Qt::AlignHCenter);
  column->addLayout(angle);
  column->addStretch();
  column->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(frame);
}

void TFormCalcBetn::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) {
    TranslateWindow(this);
    adjustSize();
    move(PlaceBelowPointer(size()));
    edtXE->setValue(d_.XSumTarget);
    sbCalcBetnClick();
    edtXE->setFocus();
  }
  QDialog::showEvent(event);
}

void TFormCalcBetn::sbCalcBetnClick() {
  d_.XSumTarget = edtXE->value();
  result_ = HelixAngleForShiftSum(GeometryInputFromRecord(d_), d_.XSumTarget);
  edtBet_Deg->setValue(result_.shown.degrees);
  edtBet_Min->setValue(result_.shown.minutes);
  edtBet_Sec->setValue(result_.shown.seconds);
}

}  // namespace ortwal
