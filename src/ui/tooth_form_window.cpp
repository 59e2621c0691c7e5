// The tooth form and mesh window: a tool bar of views and exports, the canvas,
// the roll slider and a status line naming the part under the pointer.
#include "ui/tooth_form_window.h"

#include <QActionGroup>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

#include "entry/tooth_form_dxf.h"
#include "support/atomic_file.h"
#include "support/dictionary.h"
#include "support/text.h"
#include "ui/accessible_names.h"
#include "ui/command_keys.h"
#include "ui/file_dialogs.h"
#include "ui/help.h"
#include "ui/message_box.h"
#include "ui/translate_window.h"
#include "ui/window_placement.h"

namespace ortwal {
namespace {

constexpr int kRollSteps = 240;  // slider steps through one pitch
constexpr double kPi = 3.14159265358979323846;

QString captionNumber(double value, int decimals) {
  return QString::fromStdString(CaptionNumber(FixedText(value, 0, decimals)));
}

const char* partName(ProfileSegment part) {
  switch (part) {
    case ProfileSegment::Involute:
      return "эвольвента";
    case ProfileSegment::Fillet:
      return "переходная кривая";
    case ProfileSegment::Tip:
      return "окружность вершин";
    case ProfileSegment::Root:
      break;
  }
  return "окружность впадин";
}

bool endsWith(const QString& path, const char* suffix) {
  return path.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
}

}  // namespace

ToothFormWindow::ToothFormWindow(const MeshInput& input, QWidget* parent)
    : QDialog(parent), mesh_(LayOutMesh(input)) {
  setObjectName("ToothFormWindow");
  setWindowTitle(TranslateText("Профиль зуба и зацепление"));
  InstallHelp(this, 171);
  resize(1100, 760);  // the first time, within the screen; then as the user left it
  RememberPlacement(this);

  auto* tools = new QToolBar(this);
  tools->setObjectName("tbToothForm");
  tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
  const auto action = [&](const char* name, const char* text, auto run) {
    QAction* a = tools->addAction(TranslateText(text));
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, run);
    return a;
  };
  action("actFit", "По размеру окна", [this] { canvas_->fit(); });
  tools->addSeparator();
  QAction* lines = action("actLines", "Линии построения", [this](bool on) {
    paint_.constructionLines = on;
    canvas_->update();
  });
  QAction* circles = action("actCircles", "Окружности", [this](bool on) {
    paint_.circles = on;
    canvas_->update();
  });
  for (QAction* a : {lines, circles}) {
    a->setCheckable(true);
    a->setChecked(true);
  }
  tools->addSeparator();
  auto* views = new QActionGroup(this);
  actPair = action("actPair", "Зацепление", [this] { setView(View::Pair); });
  actTooth1 = action("actTooth1", "Зуб шестерни", [this] { setView(View::Tooth1); });
  actTooth2 = action("actTooth2", "Зуб колеса", [this] { setView(View::Tooth2); });
  for (QAction* a : {actPair, actTooth1, actTooth2}) {
    a->setCheckable(true);
    views->addAction(a);
  }
  actPair->setChecked(true);
  tools->addSeparator();
  action("actExportDxf", "DXF…", [this] { exportAs("Чертеж DXF (*.dxf)", "dxf"); });
  action("actExportSvg", "SVG…", [this] { exportAs("Рисунок SVG (*.svg)", "svg"); });
  action("actExportPng", "PNG…", [this] { exportAs("Рисунок PNG (*.png)", "png"); });
  CommandsTakeFocus(tools);
  tools->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);  // every command in view, none in an overflow

  canvas_ = new MeshCanvas(*this);
  canvas_->setObjectName("meshCanvas");

  sldRoll = new QSlider(Qt::Horizontal, this);
  sldRoll->setObjectName("sldRoll");
  sldRoll->setRange(0, kRollSteps);
  sldRoll->setToolTip(TranslateText("Поворот пары на один шаг"));
  lblRoll = new QLabel(this);
  lblRoll->setObjectName("lblRoll");
  lblRoll->setMinimumWidth(160);
  connect(sldRoll, &QSlider::valueChanged, this, [this] { rebuild(); });

  auto* status = new QStatusBar(this);
  status->setObjectName("sbToothForm");
  status->setSizeGripEnabled(false);
  lblStatus = new QLabel(status);
  lblStatus->setObjectName("lblStatus");
  status->addWidget(lblStatus, 1);

  auto* roll = new QHBoxLayout;
  auto* rollCaption = new QLabel(TranslateText("Поворот:"), this);
  roll->addWidget(rollCaption);
  roll->addWidget(sldRoll, 1);
  roll->addWidget(lblRoll);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(4, 4, 4, 0);
  column->addWidget(tools);
  column->addWidget(canvas_, 1);
  column->addLayout(roll);
  column->addWidget(status);

  if (!mesh_.ok) lblStatus->setText(TranslateText("Профиль зуба не построен: проверьте данные инструмента и передачи"));
  rebuild();
  NameControls(this);  // its texts are translated as they are made
}

double ToothFormWindow::roll_rad() const { return mesh_.pitchRoll_rad * sldRoll->value() / kRollSteps; }

void ToothFormWindow::setView(View view) {
  view_ = view;
  (view == View::Pair ? actPair : view == View::Tooth1 ? actTooth1 : actTooth2)->setChecked(true);
  sldRoll->setEnabled(view == View::Pair);
  rebuild();
  canvas_->fit();
}

void ToothFormWindow::rebuild() {
  SceneOptions options;
  options.gears = view_ == View::Pair ? DrawnGears::Pair : view_ == View::Tooth1 ? DrawnGears::Gear1 : DrawnGears::Gear2;
  options.allTeeth = view_ == View::Pair;
  options.roll_rad = roll_rad();
  scene_ = SceneOf(mesh_, options);
  paint_.highlightOutline = paint_.highlightPoint = -1;
  lblRoll->setText(QStringLiteral("φ1 = %1°").arg(captionNumber(options.roll_rad * 180 / kPi, 3)));
  canvas_->update();
}

void ToothFormWindow::showPointer(QPointF at) {
  const auto [outline, point] = PartAt(scene_, canvas_->viewTransform(), at, 6);
  if (outline != paint_.highlightOutline || point != paint_.highlightPoint) {
    paint_.highlightOutline = outline;
    paint_.highlightPoint = point;
    canvas_->update();
  }
  const QPointF model = canvas_->viewTransform().inverted().map(at);
  QString text = QStringLiteral("x = %1, y = %2 %3")
                     .arg(captionNumber(model.x(), 3), captionNumber(model.y(), 3), TranslateText("мм"));
  if (outline >= 0) {
    const SceneOutline& o = scene_.outlines[static_cast<std::size_t>(outline)];
    const ProfilePoint& p = o.points[static_cast<std::size_t>(point)];
    const Point2 centre = scene_.pair ? mesh_.centres[o.gear - 1] : Point2{};
    text = TranslateText(o.gear == 1 ? "Шестерня" : "Колесо") + QStringLiteral(": ") + TranslateText(partName(p.segment)) +
           QStringLiteral(", r = %1 %2").arg(captionNumber(std::hypot(p.x - centre.x, p.y - centre.y), 3),
                                             TranslateText("мм")) +
           QStringLiteral("    ") + text;
  }
  lblStatus->setText(text);
}

bool ToothFormWindow::exportTo(const QString& path) {
  bool written = false;
  if (endsWith(path, ".dxf")) {
    written = !WriteFileAtomically(QFile::encodeName(path).toStdString(), MeshSceneDxf(scene_));
  } else {
    ScenePaintOptions options = paint_;
    options.highlightOutline = options.highlightPoint = -1;
    const QSize size = canvas_->size();
    written = endsWith(path, ".svg")
                  ? WriteSceneSvg(scene_, options, size, canvas_->viewTransform(), windowTitle(), path)
                  : WriteScenePng(scene_, options, size, canvas_->viewTransform(), path);
  }
  if (!written) {
    ShowMessage(this, MessageKind::Error,
                ReplaceFirstPlaceholder(Translate("Не удалось записать файл %s"), QFile::encodeName(path).toStdString()));
  }
  return written;
}

void ToothFormWindow::exportAs(const char* filter, const char* suffix) {
  FileDialogRequest request;
  request.save = true;
  request.title = TranslateText("Экспорт профиля зуба");
  request.filter = TranslateText(filter);
  request.defaultSuffix = QString::fromLatin1(suffix);
  const std::optional<QString> path = AskFile(this, request);
  if (path) exportTo(*path);
}

// --- Canvas ---------------------------------------------------------------------

MeshCanvas::MeshCanvas(ToothFormWindow& window) : QWidget(&window), window_(window) {
  setMouseTracking(true);
  setMinimumSize(320, 240);
  setAutoFillBackground(false);
  setCursor(Qt::CrossCursor);
}

void MeshCanvas::fit() {
  view_ = FittedView(window_.scene_, size());
  fitted_ = true;
  update();
}

void MeshCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  PaintScene(painter, window_.scene_, view_, window_.paint_);
}

void MeshCanvas::resizeEvent(QResizeEvent*) {
  if (fitted_ || view_.isIdentity()) fit();
}

void MeshCanvas::wheelEvent(QWheelEvent* event) {
  const double factor = std::pow(1.2, event->angleDelta().y() / 120.0);
  const QPointF at = event->position();
  // Zoom about the pointer: the model point under it stays there.
  view_ = view_ * QTransform::fromTranslate(-at.x(), -at.y()) * QTransform::fromScale(factor, factor) *
          QTransform::fromTranslate(at.x(), at.y());
  fitted_ = false;
  update();
  event->accept();
}

void MeshCanvas::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = true;
  dragFrom_ = event->position();
  setCursor(Qt::ClosedHandCursor);
}

void MeshCanvas::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_) {
    const QPointF delta = event->position() - dragFrom_;
    dragFrom_ = event->position();
    view_ = view_ * QTransform::fromTranslate(delta.x(), delta.y());
    fitted_ = false;
    update();
  }
  window_.showPointer(event->position());
}

void MeshCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = false;
  setCursor(Qt::CrossCursor);
}

}  // namespace ortwal
