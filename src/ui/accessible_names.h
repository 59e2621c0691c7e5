// Accessible names of the windows' controls, made from the captions the
// windows show, so that a screen reader or an automation tool tells one box
// from another: "Число зубьев, ведущее колесо", the unit as the description.
#pragma once

#include <QString>
#include <QStringList>
#include <initializer_list>

class QGridLayout;
class QLabel;
class QWidget;

namespace ortwal {

/// Whose value a control of a row of both gears holds: the gear columns'
/// headings "Ведущее колесо" (1) and "Ведомое колесо" (2), code texts that a
/// name carries in lower case after a comma.
const char* GearPart(int gear);

/// A caption as an accessible name: without its row number ("10. "), its
/// mnemonic mark, line breaks and indents, a closing colon or full stop and,
/// when `unit`, the unit after its last comma; then each of `parts` after a
/// comma, a part's first letter in lower case unless the part is an acronym.
QString NameFromCaption(const QString& caption, const QStringList& parts = {}, bool unit = true);
/// The unit a caption ends with, after its last comma ("мм", "HRC или HB");
/// empty without one. A unit is short and holds no digit and no colon, so the
/// words after the comma of "Коэффициент, учитывающий шероховатость" are none.
QString UnitOfCaption(const QString& caption);

/// `control` is named after `caption` as the caption reads whenever the
/// window names its controls, followed by `parts` (code texts: a gear, a
/// sub-row, "минуты"); the caption's unit is its description unless `unit` is
/// false. Replaces any naming the control had.
void NameAfter(QWidget* control, QLabel* caption, std::initializer_list<const char*> parts = {}, bool unit = true);

/// `control` is named by the code text `name` and `parts`, with the code text
/// `description` as its description when given.
void NameAs(QWidget* control, const char* name, std::initializer_list<const char*> parts = {},
            const char* description = nullptr);

/// A result shown as text (a label): its name stays the text it shows, its
/// description says what it is: `caption` as it reads and `parts` ("Длина
/// общей нормали, ведущее колесо").
void DescribeAfter(QWidget* result, QLabel* caption, std::initializer_list<const char*> parts = {});

/// A part the control's name will carry once its row names it: the degrees,
/// minutes and seconds of one angle share a cell.
void AddNamePart(QWidget* control, const char* part);

/// Names the input controls in a row's cells (boxes, lists, grids, check
/// boxes: not the buttons, which say what they do) after `caption`, each after
/// `parts`; when both cells hold input controls, those of `gear1` and `gear2`
/// also with their gear. A control with a name of its own keeps it.
void NameRow(QLabel* caption, QWidget* gear1, QWidget* gear2 = nullptr, std::initializer_list<const char*> parts = {});

/// Names the rows of a grid whose first cell in a row is its caption: the
/// cells after it are the row's cells, the first two of them its gears (NameRow).
void NameGridRows(QGridLayout* grid);

/// Names every control of `window` from its caption as it reads now (after
/// the window's translation, after a caption has changed), with the code texts
/// translated when `translate`; each caption becomes the buddy of its first
/// control a user can reach. A control named nowhere else takes its name from
/// the module's table of buttons and captionless controls, else from the label
/// whose buddy it is, else from its hint. Tool-bar buttons are named by their
/// commands' hints and report the commands' keys.
void NameControls(QWidget* window, bool translate = true);

/// The module's own accessible interfaces: a list box named by its name, not
/// its current item, and a command's tool button named by its hint with its
/// key. Installed once, before the windows of a call are made.
void InstallAccessibleInterfaces();

}  // namespace ortwal
