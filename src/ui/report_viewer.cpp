// The report viewer window and the routine every calculation window shows its
// report with.
#include "ui/report_viewer.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <string_view>

#include "ui/command_keys.h"
#include "ui/file_dialogs.h"
#include "ui/message_box.h"
#include "ui/translate_window.h"
#include "ui/window_placement.h"

namespace ortwal {
namespace {

// Texts are set as written and translated when the window is shown.
QString written(const char* utf8) { return QString::fromUtf8(utf8); }

// Each command of the tool bar with a short caption under its icon and a key.
struct ToolCaption {
  const char* name;
  const char* caption;
  CommandKey key;
};
constexpr ToolCaption kToolCaptions[] = {
    {"SaveReport", "Сохранить", CommandKey::write},         {"LoadReport", "Открыть", CommandKey::read},
    {"PrintReport", "Печать", CommandKey::print},           {"Scale100", "Страница", CommandKey::wholePage},
    {"ScaleWidthPage", "По ширине", CommandKey::pageWidth}, {"ScaleAllPage", "100%", CommandKey::actualSize},
    {"GoFirstReport", "Первая", CommandKey::firstSheet},    {"GoPriorPage", "Назад", CommandKey::priorSheet},
    {"GoNextPage", "Вперед", CommandKey::nextSheet},        {"GoExitReport", "Последняя", CommandKey::lastSheet},
};

struct ScaleListEntry {
  const char* text;
  int percent;  ///< 0 for the fitted modes
};
constexpr std::array<ScaleListEntry, 10> kScaleList = {{
    {"200%", 200},
    {"150%", 150},
    {"100%", 100},
    {"75%", 75},
    {"50%", 50},
    {"25%", 25},
    {"10%", 10},
    {"Страница целиком", 0},
    {"По ширине страницы", 0},
    {"Две страницы", 0},
}};

constexpr int kBottomPanelHeight = 41;
constexpr int kCloseButtonRightGap = 20;
constexpr int kLeastPreviewHeight = 300;  // a page's upper part still readable

// Tool-bar pictures the desktop theme may lack, drawn in the palette's text colour.
enum class Picture { Print, WholePage, PageWidth, ActualSize };

QIcon drawnIcon(Picture picture, const QPalette& palette) {
  QPixmap pixmap(24, 24);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(palette.color(QPalette::WindowText), 1.5));
  switch (picture) {
    case Picture::Print:
      p.drawRect(QRectF(7.5, 3.5, 9, 6));
      p.drawRoundedRect(QRectF(3.5, 9.5, 17, 8), 1.5, 1.5);
      p.drawRect(QRectF(7.5, 14.5, 9, 6));
      break;
    case Picture::WholePage:
      p.drawRect(QRectF(6.5, 2.5, 11, 19));
      p.drawLine(QPointF(9, 7), QPointF(15, 7));
      p.drawLine(QPointF(9, 11), QPointF(15, 11));
      p.drawLine(QPointF(9, 15), QPointF(13, 15));
      break;
    case Picture::PageWidth:
      p.drawRect(QRectF(4.5, 2.5, 15, 19));
      p.drawLine(QPointF(7, 12), QPointF(17, 12));
      p.drawLine(QPointF(7, 12), QPointF(9.5, 9.5));
      p.drawLine(QPointF(7, 12), QPointF(9.5, 14.5));
      p.drawLine(QPointF(17, 12), QPointF(14.5, 9.5));
      p.drawLine(QPointF(17, 12), QPointF(14.5, 14.5));
      break;
    case Picture::ActualSize: {
      QFont font(QStringLiteral("DejaVu Sans"));
      font.setPixelSize(10);
      font.setBold(true);
      p.setFont(font);
      p.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("1:1"));
      break;
    }
  }
  return QIcon(pixmap);
}

}  // namespace

TfrSCalcReport::TfrSCalcReport(QWidget* parent)
    : QDialog(parent), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  setObjectName(QStringLiteral("TfrSCalcReport"));
  setWindowTitle(written("Результаты расчета"));
  setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
  setSizeGripEnabled(true);
  resize(980, 720);  // the first time, within the screen; then as the user left it
  RememberPlacement(this);

  printer_->setPageLayout(ReportPageLayout());
  printer_->setFullPage(true);
  preview_ = new QPrintPreviewWidget(printer_.get(), this);
  preview_->setObjectName(QStringLiteral("Preview"));
  preview_->setMinimumHeight(kLeastPreviewHeight);
  connect(preview_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) { document_.paint(*printer); });

  toolBar_ = new QToolBar(written("Диалоговое меню"), this);
  toolBar_->setObjectName(QStringLiteral("DialogMenu"));
  toolBar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  toolBar_->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);  // every command in view, none in an overflow
  const auto item = [this](const char* name, const char* caption, const QIcon& icon, void (TfrSCalcReport::*slot)()) {
    QAction* action = toolBar_->addAction(icon, written(caption));
    action->setObjectName(QString::fromLatin1(name));
    for (const ToolCaption& shown : kToolCaptions)
      if (std::string_view(shown.name) == name) {
        action->setIconText(written(shown.caption));
        SetCommandKey(action, shown.key, action->text());
      }
    connect(action, &QAction::triggered, this, slot);
    return action;
  };
  const auto themed = [](const char* name, const QIcon& fallback) { return QIcon::fromTheme(QString::fromLatin1(name), fallback); };
  QStyle* s = style();
  const QPalette& pal = palette();
  item("SaveReport", "Сохранить", themed("document-save", s->standardIcon(QStyle::SP_DialogSaveButton)),
       &TfrSCalcReport::SaveReportClick);
  item("LoadReport", "Открыть", themed("document-open", s->standardIcon(QStyle::SP_DialogOpenButton)),
       &TfrSCalcReport::LoadReportClick);
  item("PrintReport", "Печать", themed("document-print", drawnIcon(Picture::Print, pal)),
       &TfrSCalcReport::PrintReportClick);
  toolBar_->addSeparator();
  scale100_ = item("Scale100", "Страница целиком", themed("zoom-fit-best", drawnIcon(Picture::WholePage, pal)),
                   &TfrSCalcReport::Scale100Click);
  scaleWidthPage_ = item("ScaleWidthPage", "По ширине страницы",
                         themed("zoom-fit-width", drawnIcon(Picture::PageWidth, pal)),
                         &TfrSCalcReport::ScaleWidthPageClick);
  scaleAllPage_ = item("ScaleAllPage", "100%", themed("zoom-original", drawnIcon(Picture::ActualSize, pal)),
                       &TfrSCalcReport::ScaleAllPageClick);
  scaleItems_ = new QActionGroup(this);
  scaleItems_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  for (QAction* a : {scale100_, scaleWidthPage_, scaleAllPage_}) {
    a->setCheckable(true);
    scaleItems_->addAction(a);
  }
  toolBar_->addSeparator();
  cmbScale_ = new QComboBox(toolBar_);
  cmbScale_->setObjectName(QStringLiteral("cmbScale"));
  cmbScale_->setEditable(false);
  cmbScale_->setToolTip(written("Выбор масштаба отображения отчета"));
  for (const ScaleListEntry& entry : kScaleList) cmbScale_->addItem(written(entry.text));
  cmbScale_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  cmbScale_->setMaxVisibleItems(static_cast<int>(kScaleList.size()));
  toolBar_->addWidget(cmbScale_);
  toolBar_->addSeparator();
  item("GoFirstReport", "Перейти к первой странице", themed("go-first", s->standardIcon(QStyle::SP_MediaSkipBackward)),
       &TfrSCalcReport::GoFirstReportClick);
  item("GoPriorPage", "Перейти к предыдущей странице", themed("go-previous", s->standardIcon(QStyle::SP_ArrowLeft)),
       &TfrSCalcReport::GoPriorPageClick);
  item("GoNextPage", "Перейти к следующей странице", themed("go-next", s->standardIcon(QStyle::SP_ArrowRight)),
       &TfrSCalcReport::GoNextPageClick);
  item("GoExitReport", "Перейти к последней странице", themed("go-last", s->standardIcon(QStyle::SP_MediaSkipForward)),
       &TfrSCalcReport::GoExitReportClick);

  bottomPanel_ = new QWidget(this);
  bottomPanel_->setObjectName(QStringLiteral("BottomPanel"));
  bottomPanel_->setFixedHeight(kBottomPanelHeight);
  btnCancel_ = new QPushButton(written("Закрыть"), bottomPanel_);
  btnCancel_->setObjectName(QStringLiteral("btnCancel"));
  btnCancel_->setAutoDefault(false);
  btnCancel_->resize(std::max(90, btnCancel_->sizeHint().width()), 25);
  btnCancel_->move(width() - btnCancel_->width() - kCloseButtonRightGap, (kBottomPanelHeight - btnCancel_->height()) / 2);
  connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(toolBar_);
  layout->addWidget(preview_, 1);
  layout->addWidget(bottomPanel_);

  // Opens in page-width mode with that entry selected; selecting it here
  // does not count as the user's choice, so the list's handler stays out.
  preview_->setViewMode(QPrintPreviewWidget::SinglePageView);
  preview_->fitToWidth();
  cmbScale_->setCurrentIndex(PageWidth);
  checkOnly(scaleWidthPage_);
  connect(cmbScale_, &QComboBox::activated, this, &TfrSCalcReport::cmbScaleChange);

  CommandsTakeFocus(toolBar_);

  // The window sees keys before its controls: Esc closes it whichever has the
  // focus, also one that would take the key for itself.
  qApp->installEventFilter(this);
}

TfrSCalcReport::~TfrSCalcReport() {
  qApp->removeEventFilter(this);
  delete preview_;  // before the printer it paints on
  preview_ = nullptr;
}

void TfrSCalcReport::setReport(PreparedReport report) {
  document_.setReport(std::move(report));
  preview_->updatePreview();
}

ReportError TfrSCalcReport::saveReportTo(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("html") || suffix == QLatin1String("htm"))
    return WritePreparedReport(document_.report(), path);
  return document_.writePdf(path);
}

ReportError TfrSCalcReport::openReportFrom(const QString& path) {
  PreparedReport report = ReadPreparedReport(path);
  if (!report.ready()) return report.error;
  setReport(std::move(report));
  return {};
}

void TfrSCalcReport::SaveReportClick() {
  FileDialogRequest request;
  request.save = true;
  request.title = TranslateText("Сохранить отчет");
  request.filter = TranslateText("Документ PDF (*.pdf)") + QStringLiteral(";;") +
                   TranslateText("Подготовленный отчет (*.html)");
  request.defaultSuffix = QStringLiteral("pdf");
  QString name = document_.report().title;
  request.initialPath = name.replace(QLatin1Char('/'), QLatin1Char('_')) + QStringLiteral(".pdf");
  if (const std::optional<QString> path = AskFile(this, request))
    if (const ReportError error = saveReportTo(*path)) showError(error);
}

void TfrSCalcReport::LoadReportClick() {
  FileDialogRequest request;
  request.title = TranslateText("Открыть отчет");
  request.filter = TranslateText("Подготовленный отчет (*.html *.htm)");
  if (const std::optional<QString> path = AskFile(this, request))
    if (const ReportError error = openReportFrom(*path)) showError(error);
}

void TfrSCalcReport::PrintReportClick() { document_.print(this); }

void TfrSCalcReport::Scale100Click() {
  selectScale(WholePage);
  checkOnly(scale100_);
}

void TfrSCalcReport::ScaleWidthPageClick() {
  selectScale(PageWidth);
  checkOnly(scaleWidthPage_);
}

void TfrSCalcReport::ScaleAllPageClick() {
  selectScale(Zoom100);
  checkOnly(scaleAllPage_);
}

void TfrSCalcReport::cmbScaleChange() {
  checkOnly(nullptr);
  const auto entry = static_cast<ScaleEntry>(std::clamp(cmbScale_->currentIndex(), 0, int(kScaleList.size()) - 1));
  selectScale(entry);
  if (entry == Zoom100) checkOnly(scaleAllPage_);
  if (entry == WholePage) checkOnly(scale100_);
  if (entry == PageWidth) checkOnly(scaleWidthPage_);
}

void TfrSCalcReport::GoFirstReportClick() { goToPage(1); }
void TfrSCalcReport::GoPriorPageClick() { goToPage(preview_->currentPage() - 1); }
void TfrSCalcReport::GoNextPageClick() { goToPage(preview_->currentPage() + 1); }
void TfrSCalcReport::GoExitReportClick() { goToPage(preview_->pageCount()); }

bool TfrSCalcReport::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && widget->window() == this) {
      reject();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TfrSCalcReport::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  btnCancel_->move(width() - btnCancel_->width() - kCloseButtonRightGap, btnCancel_->y());
}

void TfrSCalcReport::done(int result) {
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  QDialog::done(result);
}

void TfrSCalcReport::showEvent(QShowEvent* event) {
  TranslateWindow(this);
  toolBar_->setWindowTitle(TranslateText(toolBar_->windowTitle()));
  QDialog::showEvent(event);
}

void TfrSCalcReport::showError(const ReportError& error) {
  ShowMessage(this, MessageKind::Error, error.message.toStdString());
}

void TfrSCalcReport::checkOnly(QAction* item) {
  for (QAction* a : {scale100_, scaleWidthPage_, scaleAllPage_}) a->setChecked(a == item);
}

// Puts the preview into the entry's mode and shows the entry in the list
// (without running the list's handler).
void TfrSCalcReport::selectScale(ScaleEntry entry) {
  cmbScale_->setCurrentIndex(entry);
  const int percent = kScaleList[entry].percent;
  preview_->setViewMode(entry == TwoPages ? QPrintPreviewWidget::FacingPagesView
                                          : QPrintPreviewWidget::SinglePageView);
  if (percent > 0)
    preview_->setZoomFactor(percent / 100.0);
  else if (entry == PageWidth)
    preview_->fitToWidth();
  else
    preview_->fitInView();
}

void TfrSCalcReport::goToPage(int page) {
  preview_->setCurrentPage(std::clamp(page, 1, std::max(1, preview_->pageCount())));
}

int ShowReport(QWidget* parent, ReportKind kind, const GearPairData& data) {
  TfrSCalcReport viewer(parent);
  PreparedReport report = PrepareReport(data.ModuleDir, kind, data, CurrentReportContext(data));
  if (report.error) ShowMessage(parent, MessageKind::Error, report.error.message.toStdString());
  if (!report.ready()) return -1;
  viewer.setReport(std::move(report));
  return viewer.exec();
}

}  // namespace ortwal
