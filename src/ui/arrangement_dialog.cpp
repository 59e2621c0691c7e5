// The arrangement scheme dialog: the slide of the schemes with click areas
// over its table cells, the scheme number box and the two buttons.
#include "ui/arrangement_dialog.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSpinBox>
#include <functional>

#include "render/slide_view.h"
#include "ui/help.h"
#include "ui/translate_window.h"

namespace ortwal {

// The slide's table has cells of 240 × 119 units from (4, 14); fitted into the
// 749 × 416 view (margin 5, scale 1.025) its lines fall on view columns 5,
// 251, 497, 743 and rows 25, 147, 268, 390, and the view sits at (1, 1) in
// the panel. Each area covers its cell between the lines.
const std::array<SchemeArea, 9> kSchemeAreas{{
    {"Label1", {7, 27, 245, 121}, 1},
    {"Label2", {253, 27, 245, 121}, 2},
    {"Label5", {499, 27, 245, 121}, 5},
    {"Label7", {7, 149, 245, 120}, 7},
    {"Label51", {253, 149, 245, 120}, 5},
    {"Label3", {499, 149, 245, 120}, 3},
    {"Label31", {7, 270, 245, 121}, 3},
    {"Label4", {253, 270, 245, 121}, 4},
    {"Label6", {499, 270, 245, 121}, 6},
}};

namespace {

// A transparent area over the drawing that answers clicks.
class ClickArea : public QLabel {
 public:
  ClickArea(std::function<void()> onClick, std::function<void()> onDoubleClick, QWidget* parent)
      : QLabel(parent), onClick_(std::move(onClick)), onDoubleClick_(std::move(onDoubleClick)) {
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override { event->setAccepted(event->button() == Qt::LeftButton); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) onClick_();
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    onClick_();
    onDoubleClick_();
  }

 private:
  std::function<void()> onClick_, onDoubleClick_;
};

}  // namespace

TdlgChoiceTypGear::TdlgChoiceTypGear(QWidget* parent) : QDialog(parent) {
  setObjectName("TdlgChoiceTypGear");
  setWindowTitle(QString::fromUtf8("Варианты схем расположения передачи"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(kClientSize);

  Panel1 = new QFrame(this);
  Panel1->setObjectName("Panel1");
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel1->setLineWidth(1);
  Panel1->setGeometry(kPanelRect);

  VekSlide1 = new TVekSlide(Panel1);
  VekSlide1->setObjectName("VekSlide1");
  VekSlide1->setGeometry(Panel1->contentsRect());
  QFont font = DefaultSlideFont();
  font.setPointSize(12);
  VekSlide1->setFont(font);
  VekSlide1->setFontColour(QColor(128, 0, 0));
  VekSlide1->setSlideName(QStringLiteral("ORTWAL"));

  lblTypGear = new QLabel(QString::fromUtf8("Вариант схемы расположения передачи"), this);
  lblTypGear->setObjectName("lblTypGear");
  edtTypGear = new QSpinBox(this);
  edtTypGear->setObjectName("edtTypGear");
  edtTypGear->setRange(1, 7);
  edtTypGear->setGeometry(0, 434, 56, 24);
  lblTypGear->setBuddy(edtTypGear);
  placeSchemeBox();

  Bevel1 = new QFrame(this);
  Bevel1->setObjectName("Bevel1");
  Bevel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  Bevel1->setGeometry(4, 466, 751, 2);

  btnOk = new QPushButton(QString::fromUtf8("ОК"), this);
  btnOk->setObjectName("btnOk");
  btnOk->setDefault(true);
  btnOk->setGeometry(587, 476, 80, 27);
  btnCancel = new QPushButton(QString::fromUtf8("Отмена"), this);
  btnCancel->setObjectName("btnCancel");
  btnCancel->setGeometry(675, 476, 80, 27);
  connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

  for (const SchemeArea& area : kSchemeAreas) {
    const int scheme = area.scheme;
    auto* label = new ClickArea([this, scheme] { edtTypGear->setValue(scheme); }, [this] { accept(); }, Panel1);
    label->setObjectName(area.name);
    label->setGeometry(area.rect);
    label->raise();
  }
  InstallHelp(this, kHelpTopic);
}

// The box follows its caption, whose length the dictionary may change.
void TdlgChoiceTypGear::placeSchemeBox() {
  lblTypGear->adjustSize();
  const QRect box = edtTypGear->geometry();
  lblTypGear->move(8, box.top() + (box.height() - lblTypGear->height()) / 2);
  edtTypGear->move(lblTypGear->geometry().right() + 9, box.top());
}

void TdlgChoiceTypGear::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;  // restored, not shown anew
  if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
  FormShow();
}

void TdlgChoiceTypGear::FormShow() {
  TranslateWindow(this);
  placeSchemeBox();
}

std::optional<int> ChooseArrangement(QWidget* parent, int current) {
  TdlgChoiceTypGear dialog(parent);
  dialog.edtTypGear->setValue(current);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.edtTypGear->value();
}

}  // namespace ortwal
