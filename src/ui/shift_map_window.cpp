// The shift map window: the grid's range, step and tip limit above, the map,
// the chosen point with "Принять" and the exports below, and the status line.
#include "ui/shift_map_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "forms/messages.h"
#include "forms/shift_map_texts.h"
#include "geometry/quality.h"
#include "support/dictionary.h"
#include "support/text.h"
#include "ui/file_dialogs.h"
#include "ui/help.h"
#include "ui/message_box.h"
#include "ui/num_edit.h"
#include "ui/translate_window.h"
#include "ui/window_placement.h"

namespace ortwal {
namespace {

constexpr double kSoftTip = 0.25;  // sa ≥ 0.25·m, teeth not hardened

QString qt(const std::string& s) { return QString::fromStdString(s); }

QPushButton* button(const char* name, const char* text, QWidget* parent) {
  auto* b = new QPushButton(QString::fromUtf8(text), parent);
  b->setObjectName(name);
  b->setAutoDefault(false);
  return b;
}

}  // namespace

// --- The view --------------------------------------------------------------------

ShiftMapView::ShiftMapView(QWidget* parent) : QWidget(parent) {
  setObjectName("shiftMapView");
  setMouseTracking(true);
  setMinimumSize(720, 480);  // the legend whole beside a plot that can still be read
  setCursor(Qt::CrossCursor);
}

void ShiftMapView::setMap(const ShiftMap* map) {
  painter_ = map ? std::make_unique<ShiftMapPainter>(*map) : nullptr;
  picture_ = QPixmap();
  update();
}

void ShiftMapView::setChosen(ShiftPoint at) {
  chosen_ = at;
  update();
}

QPointF ShiftMapView::pixelOf(ShiftPoint at) const {
  return painter_ ? painter_->toPixels(QRectF(rect()), at) : QPointF();
}

void ShiftMapView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!painter_) {
    p.fillRect(rect(), Qt::white);
    return;
  }
  const qreal ratio = devicePixelRatioF();
  if (picture_.size() != size() * ratio) {
    picture_ = QPixmap(size() * ratio);
    picture_.setDevicePixelRatio(ratio);
    QPainter cache(&picture_);
    painter_->paint(cache, QRectF(rect()), std::nullopt, true);
  }
  p.drawPixmap(0, 0, picture_);
  painter_->paintChosen(p, QRectF(rect()), chosen_);
}

std::optional<ShiftPoint> ShiftMapView::onPlot(QPointF pixel) const {
  if (!painter_ || !painter_->plotRect(QRectF(rect())).contains(pixel)) return std::nullopt;
  return painter_->toShifts(QRectF(rect()), pixel);
}

void ShiftMapView::mouseMoveEvent(QMouseEvent* event) {
  if (const std::optional<ShiftPoint> at = onPlot(event->position())) {
    if (onPointed) onPointed(*at);
  } else if (onLeft) {
    onLeft();
  }
}

void ShiftMapView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (const std::optional<ShiftPoint> at = onPlot(event->position()))
    if (onClicked) onClicked(*at);
}

void ShiftMapView::leaveEvent(QEvent*) {
  if (onLeft) onLeft();
}

// --- The window ------------------------------------------------------------------

ShiftMapWindow::ShiftMapWindow(const GeometryInput& pair, QWidget* parent) : QDialog(parent), pair_(pair) {
  setObjectName("ShiftMapWindow");
  setWindowTitle(QString::fromUtf8("Выбор смещений"));
  InstallHelp(this, 172);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
  const ShiftMapOptions defaults;
  from_.setValue(defaults.x1From);
  to_.setValue(defaults.x1To);
  step_.setValue(defaults.step);

  auto* options = new QHBoxLayout;
  const auto numberBox = [&](NumBox& box, const char* name, const char* caption) {
    auto* label = new QLabel(QString::fromUtf8(caption), this);
    auto* edit = new NumEdit(box, this);
    edit->setObjectName(name);
    edit->setFixedWidth(70);
    edit->setAlignment(Qt::AlignRight);
    label->setBuddy(edit);
    connect(edit, &QLineEdit::returnPressed, this, &ShiftMapWindow::btnRecalcClick);
    options->addWidget(label);
    options->addWidget(edit);
    options->addSpacing(10);
  };
  numberBox(from_, "edtFrom", "Коэффициенты смещения x1, x2: от");
  numberBox(to_, "edtTo", "до");
  numberBox(step_, "edtStep", "шаг сетки");
  options->addStretch();
  // The tip's limit and the command on a line of their own, so that a laptop's screen holds the window.
  auto* tip = new QHBoxLayout;
  chkHardened = new QCheckBox(QString::fromUtf8("Закаленные зубья: sa ≥ 0,4·m (иначе 0,25·m)"), this);
  chkHardened->setObjectName("chkHardened");
  tip->addWidget(chkHardened);
  tip->addSpacing(10);
  QPushButton* recalc = button("btnRecalc", "Пересчитать", this);
  tip->addWidget(recalc);
  tip->addStretch();
  connect(recalc, &QPushButton::clicked, this, &ShiftMapWindow::btnRecalcClick);
  connect(chkHardened, &QCheckBox::toggled, this, &ShiftMapWindow::btnRecalcClick);

  view_ = new ShiftMapView(this);
  view_->onPointed = [this](ShiftPoint at) { showValues(at); };
  view_->onLeft = [this] { showValues(chosen_); };
  view_->onClicked = [this](ShiftPoint at) { choose(at); };

  auto* commands = new QHBoxLayout;
  lblChosen = new QLabel(this);
  lblChosen->setObjectName("lblChosen");
  commands->addWidget(lblChosen, 1);
  QPushButton* accept = button("btnAccept", "Принять", this);
  QPushButton* svg = button("btnExportSvg", "Экспорт SVG…", this);
  QPushButton* png = button("btnExportPng", "Экспорт PNG…", this);
  QPushButton* close = button("btnClose", "Закрыть", this);
  for (QPushButton* b : {accept, svg, png, close}) commands->addWidget(b);
  connect(accept, &QPushButton::clicked, this, &ShiftMapWindow::btnAcceptClick);
  connect(svg, &QPushButton::clicked, this, &ShiftMapWindow::btnExportSvgClick);
  connect(png, &QPushButton::clicked, this, &ShiftMapWindow::btnExportPngClick);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);

  lblValues = new QLabel(this);
  lblValues->setObjectName("lblValues");
  lblValues->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  lblValues->setTextFormat(Qt::PlainText);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(options);
  layout->addLayout(tip);
  layout->addWidget(view_, 1);
  layout->addLayout(commands);
  layout->addWidget(lblValues);
  resize(1500, 940);  // the first time, within the screen; then as the user left it
  RememberPlacement(this);

  if (recalculate()) choose(map_->current);
}

ShiftMapWindow::~ShiftMapWindow() { view_->setMap(nullptr); }

void ShiftMapWindow::showEvent(QShowEvent* event) {
  if (!translated_) {
    TranslateWindow(this);
    translated_ = true;
  }
  QDialog::showEvent(event);
}

bool ShiftMapWindow::recalculate() {
  ShiftMapOptions options;
  options.x1From = options.x2From = from_.value();
  options.x1To = options.x2To = to_.value();
  options.step = step_.value();
  options.tipThickness = chkHardened->isChecked() ? kPointedTipLimit : kSoftTip;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ShiftMapOutcome out = CalculateShiftMap(pair_, options);
  QApplication::restoreOverrideCursor();
  refusals_ = out.refusals;
  if (!refusals_.empty()) return false;
  view_->setMap(nullptr);
  map_ = std::make_unique<ShiftMap>(std::move(out.map));
  view_->setMap(map_.get());
  return true;
}

void ShiftMapWindow::btnRecalcClick() {
  if (!recalculate()) {
    for (const std::string& reason : RefusalTexts(refusals_)) ShowMessage(this, MessageKind::Error, reason);
    return;
  }
  choose(chosen_);
}

// A click chooses the point to a thousandth, as the shift boxes take it; by
// centre distance the point of the required sum's line nearest to the click.
void ShiftMapWindow::choose(ShiftPoint at) {
  if (!map_) return;
  const ShiftMapPainter& painter = *view_->painter();
  const auto thousandth = [](double x) { return std::round(x * 1000) / 1000; };
  at.x1 = std::clamp(at.x1, painter.x1From(), painter.x1To());
  at.x2 = std::clamp(at.x2, painter.x2From(), painter.x2To());
  if (map_->fixedSum) {
    const double sum = *map_->fixedSum;
    at = OnShiftSum(at, sum);
    at.x1 = std::clamp(thousandth(at.x1), std::max(painter.x1From(), sum - painter.x2To()),
                       std::min(painter.x1To(), sum - painter.x2From()));
    at.x2 = sum - at.x1;
  } else {
    at = {thousandth(at.x1), thousandth(at.x2)};
  }
  chosen_ = at;
  view_->setChosen(at);
  lblChosen->setText(qt(ShiftMapMarkText(ShiftMapMark::chosen) + ": x1 = " + ShiftMapNumber(at.x1, 3) +
                        ", x2 = " + ShiftMapNumber(at.x2, 3)));
  showValues(at);
}

void ShiftMapWindow::showValues(ShiftPoint at) {
  if (!map_) return;
  lblValues->setText(qt(ShiftMapValuesText(*map_, at, ShiftMapValuesAt(*map_, at))));
}

void ShiftMapWindow::btnAcceptClick() {
  if (map_) accept();
}

void ShiftMapWindow::btnExportSvgClick() { exportPicture(true); }
void ShiftMapWindow::btnExportPngClick() { exportPicture(false); }

void ShiftMapWindow::exportPicture(bool svg) {
  if (!map_) return;
  FileDialogRequest request;
  request.save = true;
  request.title = TranslateText(svg ? "Экспорт карты смещений в SVG" : "Экспорт карты смещений в PNG");
  request.filter = TranslateText(svg ? "Рисунки SVG (*.svg)" : "Рисунки PNG (*.png)");
  request.defaultSuffix = svg ? QStringLiteral("svg") : QStringLiteral("png");
  const std::optional<QString> path = AskFile(this, request);
  if (!path) return;
  if (!WriteShiftMapPicture(*map_, *path, QSize(1600, 1000), chosen_))
    ShowMessage(this, MessageKind::Error,
                ReplaceFirstPlaceholder(Translate("Не удалось записать файл %s"), path->toStdString()));
}

}  // namespace ortwal
