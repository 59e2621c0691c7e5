// The report viewer: one window for all four reports, with the preview, the
// scale and page commands, saving, opening and printing.
#pragma once

#include <QDialog>
#include <memory>

#include "render/report_document.h"

class QAction;
class QActionGroup;
class QComboBox;
class QPrintPreviewWidget;
class QPrinter;
class QPushButton;
class QToolBar;
class QWidget;

namespace ortwal {

/// "Результаты расчета". Opens at page width; Esc or "Закрыть" close it as
/// cancelled. Control names are the object names the tests find them by.
class TfrSCalcReport : public QDialog {
  Q_OBJECT
 public:
  /// Entries of the scale list `cmbScale`, in list order.
  enum ScaleEntry { Zoom200, Zoom150, Zoom100, Zoom75, Zoom50, Zoom25, Zoom10, WholePage, PageWidth, TwoPages };

  explicit TfrSCalcReport(QWidget* parent = nullptr);
  ~TfrSCalcReport() override;

  /// Hands a prepared report to the preview, which lays it out anew.
  void setReport(PreparedReport report);
  const ReportDocument& document() const { return document_; }
  QPrintPreviewWidget* preview() const { return preview_; }

  /// Saves the report to `path`: a PDF, or the prepared report when the path
  /// ends in .html or .htm.
  ReportError saveReportTo(const QString& path);
  /// Reads a prepared report into the viewer; on failure the report shown stays.
  ReportError openReportFrom(const QString& path);

  /// Closes the window, the mouse cursor reset to the arrow.
  void done(int result) override;

 public slots:
  void SaveReportClick();
  void LoadReportClick();
  void PrintReportClick();
  void Scale100Click();
  void ScaleWidthPageClick();
  void ScaleAllPageClick();
  void cmbScaleChange();
  void GoFirstReportClick();
  void GoPriorPageClick();
  void GoNextPageClick();
  void GoExitReportClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void showError(const ReportError& error);
  void checkOnly(QAction* item);
  void selectScale(ScaleEntry entry);
  void goToPage(int page);

  ReportDocument document_;
  std::unique_ptr<QPrinter> printer_;  // outlives preview_, which paints on it
  QPrintPreviewWidget* preview_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  QComboBox* cmbScale_ = nullptr;
  QAction* scale100_ = nullptr;
  QAction* scaleWidthPage_ = nullptr;
  QAction* scaleAllPage_ = nullptr;
  QActionGroup* scaleItems_ = nullptr;
  QWidget* bottomPanel_ = nullptr;
  QPushButton* btnCancel_ = nullptr;
};

/// Shows a report the way every calculation window does: creates the viewer,
/// loads the template of `kind` from the record's module directory, fills it
/// from the record, hands it to the preview, shows the viewer modally and
/// destroys it. A missing or unreadable template shows its message instead
/// (and gives -1); unknown placeholders are reported, then the report is shown.
/// Returns the viewer's dialog result otherwise.
int ShowReport(QWidget* parent, ReportKind kind, const GearPairData& data);

}  // namespace ortwal
