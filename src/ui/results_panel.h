// The results of a calculation in its window: a table over the result rows
// of the forms' model, copied as tab-separated text, and emptied as soon as
// the inputs it was calculated from have changed.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QTableView>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <vector>

#include "forms/results_model.h"

class QAction;
class QTabWidget;

namespace ortwal {

/// The result rows as a table: a line for each group's heading (spanning the
/// row), then its rows with caption, unit and the values of the pair (over both
/// gear columns) or of each gear; the notes last, under a heading of their own.
/// Without rows it holds one line: "не рассчитано".
/// A marked value is red or green and says its verdict in words; every value
/// names its quantity and gear to assistive technology.
class ResultsTableModel : public QAbstractTableModel {
 public:
  enum Column { kCaption, kUnit, kGear1, kGear2, kColumns };

  explicit ResultsTableModel(QObject* parent = nullptr);
  void setTable(ResultTable table);
  const ResultTable& table() const { return table_; }
  /// The row a line shows; null for a heading or a note.
  const ResultRow* rowAt(int line) const;
  /// A line that spans the whole width: a heading or a note.
  bool spansRow(int line) const;
  /// The lines as tab-separated text (a heading as its group's name); all lines when `lines` is empty.
  QString text(const QList<int>& lines) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  enum class Kind { notCalculated, heading, row, notesHeading, note };
  struct Line {
    Kind kind;
    std::size_t index;  ///< of the row (a heading: of its group's first row) or of the note
  };
  QString lineText(const Line& line) const;
  ResultTable table_;
  std::vector<Line> lines_;
};

/// A page's results: "не рассчитано" until a calculation fills the table.
/// Ctrl+C and the context menu's "Копировать" copy the selected lines (all
/// when none is selected) as tab-separated text.
class ResultsPanel : public QWidget {
  Q_OBJECT
 public:
  explicit ResultsPanel(QWidget* parent = nullptr);

  /// Shows `table` as the results of the inputs as they are now; `current`
  /// tells later whether they still are.
  void showResults(ResultTable table, std::function<bool()> current);
  /// No current results: the panel says so.
  void clearResults();
  /// Empties the panel when its results no longer belong to the inputs;
  /// returns whether it shows results.
  bool checkCurrent();
  bool hasResults() const { return !model_->table().empty(); }
  /// What a copy puts on the clipboard.
  QString copyText() const;
  /// A control of the page above or below the table (a tool bar, a command).
  void addAbove(QWidget* widget);
  void addBelow(QWidget* widget, Qt::Alignment alignment = {});
  QTableView* view() const { return view_; }
  ResultsTableModel* model() const { return model_; }
  /// Runs whenever the panel has been filled or emptied.
  std::function<void()> onChanged;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void copy();
  void showState();

  ResultsTableModel* model_;
  QTableView* view_;
  std::function<bool()> current_;
};

/// The texts of the input controls on `pages`: line edits, lists, check boxes
/// and the cells of tables one can select. Equal stamps: no input has changed.
QStringList InputsStamp(std::initializer_list<const QWidget*> pages);

/// The page "Результаты" with a results panel, put into `pages` at `index`;
/// `commands`, when given, on a side bar beside the panel.
ResultsPanel* AddResultsPage(QTabWidget* pages, int index, const QList<QAction*>& commands = {});

}  // namespace ortwal
