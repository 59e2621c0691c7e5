// Every text of the batch tool's help is in the tables below: a command is one
// row of kCommands, an option one row of kOptions, and a language one column
// of each Text. The printer wraps the texts itself, so they are written
// as single lines.
#include "help.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace ortwal::calc {
namespace {

using Text = std::array<std::string_view, kHelpLanguages>;

struct CommandEntry {
  std::string_view name;      ///< the words typed: "geometry", "tables import"
  std::string_view operands;  ///< between the name and the options: "FILE", "CSV..."
  Text summary;               ///< the overview's line
  Text details;               ///< what the command's own help adds
};

struct OptionEntry {
  std::string_view commands;  ///< the commands that take it, '|'-separated; empty: every command
  std::string_view spelling;  ///< "--report OUT"
  Text text;
  bool inSynopsis = true;  ///< shown in the command's synopsis line
};

constexpr std::string_view kCalcCommands = "geometry|strength|endurance|design|inspect";

// Each Text is {Russian, English}.
const CommandEntry kCommands[] = {
    {"new",
     "FILE",
     {"полный файл данных пары, готовой к расчету", "a complete data file of a pair ready to calculate"},
     {"Записывает FILE со всеми входными ключами файла данных, каждый со значением по умолчанию, кроме тех, что "
      "нужны расчету, для прямозубой пары из 20 и 40 зубьев модуля 2 мм, которую любая команда расчета принимает "
      "как есть: ширина венцов 20 мм, измерительные ролики (для косозубой пары шарики), рекомендуемые окном "
      "выбора, улучшенные стали 40Х и 45 с данными выносливости из таблицы материалов, максимальная нагрузка "
      "20 Н·м при 1000 об/мин, один режим нагружения 10 Н·м на ресурс 1000 ч. Пара задана смещениями, равными 0; "
      "с --variant aw — межосевым расстоянием, которое дают нулевые смещения (смещения тогда распределяются по "
      "условию равнопрочности), с --variant da — диаметрами вершин, которые они дают. Существующий FILE "
      "заменяется только с --force.",
      "Writes FILE with every input key of the data file, each at its default but for what a calculation "
      "needs, for a spur pair of 20 and 40 teeth of module 2 mm that every calculation command takes "
      "as it is: face widths 20 mm, the measuring rollers (balls for a helical pair) the picker recommends, "
      "the quenched and tempered steels 40Kh and 45 with their endurance data from the materials table, a maximum "
      "load of 20 N·m at 1000 rev/min, one load regime of 10 N·m for a life of 1000 h. The pair is given by its "
      "shifts, 0; with --variant aw by the centre distance the shifts 0 give (the shifts then split "
      "strength-equally), with --variant da by the tip diameters they give. An existing FILE is refused unless --force "
      "is given."}},
    {"show",
     "FILE",
     {"исходные данные файла в виде JSON", "the inputs the file gives, as JSON"},
     {"Читает FILE так, как модуль читает файл данных, и печатает полученные исходные данные одним объектом "
      "JSON: имена полей как в записи расчета, перечисления по их именам в файле данных, строки объекта расчета "
      "и режимы нагружения.",
      "Reads FILE as the module reads a data file and prints the resulting inputs as one JSON object: field names "
      "as in the calculation record, enumerations by their data-file names, the subject lines and the load "
      "regimes."}},
    {"geometry",
     "FILE...",
     {"геометрический расчет: ход расчета и основные результаты",
      "the geometric calculation: the calculation log and the main results"},
     {"Геометрический расчет пары из FILE так, как его выполняет окно геометрического расчета с данными файла: "
      "ход расчета и основные результаты, или с --json один объект {\"results\", \"log\", \"calcData\"}, где "
      "calcData — секция [CalcData] в том виде, в каком она попадает в файл.",
      "The geometric calculation of the pair in FILE, as the geometry window makes it with the file's data: the "
      "calculation log and the main results, or with --json one object {\"results\", \"log\", "
      "\"calcData\"}, calcData being the [CalcData] section as the file gets it."}},
    {"strength",
     "FILE...",
     {"геометрический расчет, затем расчет на прочность при максимальной нагрузке",
      "geometry, then the strength check under maximum load"},
     {"Геометрический расчет, затем расчет на прочность при действии максимальной нагрузки так, как его "
      "выполняет окно расчета на прочность. Не выполняется (код завершения 1) при неположительных допускаемом "
      "напряжении, твердости или моменте, отрицательной частоте вращения или схеме расположения вне 1..7. "
      "С --json один объект {\"results\", \"geometryLog\", \"materialRecords\"}.",
      "The geometric calculation, then the strength check under maximum load as the strength window makes it. "
      "Refused (exit status 1) for a non-positive allowable stress, hardness or torque, a negative speed or an "
      "arrangement scheme outside 1..7. With --json one object {\"results\", \"geometryLog\", "
      "\"materialRecords\"}."}},
    {"endurance",
     "FILE...",
     {"геометрия, прочность, затем ресурс при режимах нагружения",
      "geometry, strength check, then the lives under the load regimes"},
     {"Геометрический расчет и расчет на прочность, затем ресурс обоих колес по контакту и по изгибу при "
      "режимах нагружения из файла; данные выносливости колеса без предела контактной выносливости берутся из "
      "таблицы материалов. С --json один объект {\"results\", \"regimes\", \"geometryLog\", "
      "\"materialRecords\"}.",
      "The geometric calculation and the strength check, then the contact and bending lives of both gears under "
      "the file's load regimes; the endurance data of a gear without a contact limit come from the materials "
      "table. With --json one object {\"results\", \"regimes\", \"geometryLog\", \"materialRecords\"}."}},
    {"design",
     "FILE...",
     {"проектный расчет: параметры пары по нагрузке", "the design calculation: a proposal of the pair from the load"},
     {"Проектный расчет по исходным данным файла: межосевое расстояние, модуль, угол наклона, числа зубьев и "
      "смещения. С --json один объект {\"results\", \"materialRecords\"}.",
      "The design calculation on the file's inputs: centre distance, module, helix angle, tooth numbers and "
      "shifts. With --json one object {\"results\", \"materialRecords\"}."}},
    {"profile",
     "FILE --out OUT",
     {"станочный профиль зубьев и зацепление в виде чертежа", "the generated tooth form and the mesh as a drawing"},
     {"Геометрический расчет, затем профиль зубьев, который образует инструмент каждого колеса: пара в "
      "зацеплении (по умолчанию) или одно колесо, колеса целиком (по умолчанию) или по одному зубу, N точек на "
      "боковую сторону (по умолчанию 200). OUT с окончанием .dxf дает чертеж AutoCAD R12 в мм (слои GEAR1, "
      "GEAR2, CIRCLES, LINE_OF_ACTION; начало координат в центре колеса 1), .svg или .png — рисунок.",
      "The geometric calculation, then the tooth form each gear's tool generates: the pair in mesh (default) or "
      "one gear, whole gears (default) or one tooth each, N points per flank (default 200). OUT ending in .dxf "
      "gives an AutoCAD R12 drawing in mm (layers GEAR1, GEAR2, CIRCLES, LINE_OF_ACTION; origin at gear 1's "
      "centre), .svg or .png a picture."}},
    {"inspect",
     "FILE SIZE...",
     {"от размеров, измеренных на изготовленных колесах, к их действительным зубьям, годности и зазору",
      "from sizes measured on the cut gears to their actual teeth, verdicts and backlash"},
     {"SIZE... — измеренные размеры, хотя бы один: --W1 V с --Zn1 N или без него, --M1 V с --D1 V или без "
      "него, и так же для колеса 2. Геометрический расчет так, как его выполняет 'geometry', затем контроль "
      "размеров, измеренных на изготовленных колесах, так, как его выполняет окно \"Контроль размеров\": по "
      "длине общей нормали W или размеру по роликам (прямозубое колесо) или шарикам (косозубое) M — "
      "действительный коэффициент смещения колеса и отклонение нормальной толщины его зуба, лежит ли размер в "
      "своих предельных отклонениях (\"годен\" или \"не годен\" с указанием нарушенного предела) и размеры, "
      "которые тот же зуб покажет другим средствам измерения (W, M, постоянная хорда); при измерении обоих "
      "колес — нормальный боковой зазор пары при межосевом расстоянии. Размер, которому не соответствует ни "
      "один зуб колеса, отклоняется (код завершения 1). С --json один объект {\"gears\", \"backlash\", "
      "\"accepted\", \"geometryLog\"}; с --report отчет геометрического расчета с разделом контроля. С --strict "
      "код завершения 3, если размер вне своих пределов или у пары нет бокового зазора.",
      "SIZE... are the sizes measured, at least one: --W1 V with or without --Zn1 N, --M1 V with or without --D1 "
      "V, and the same for gear 2. The geometric calculation as 'geometry' makes it, then the inspection of the "
      "sizes measured on the cut "
      "gears, as the window \"Inspection of sizes\" makes it: from a common normal W or a dimension over rollers "
      "(spur) or balls (helical) M of a gear, its actual shift coefficient and the deviation of its normal tooth "
      "thickness, whether the size lies within its limit deviations (\"accepted\" or \"rejected\", naming the "
      "limit broken), and the sizes the same tooth shows to the other instruments (W, M, the constant chord); "
      "with both gears measured, the normal backlash of the pair at the centre distance. A size that belongs to "
      "no tooth of the gear is refused (exit status 1). With --json one object {\"gears\", \"backlash\", "
      "\"accepted\", \"geometryLog\"}; with --report the geometry report with its inspection block. With "
      "--strict the exit status is 3 when a size lies outside its limits or the pair has no backlash."}},
    {"shiftmap",
     "FILE",
     {"карта смещений: плоскость x1-x2 с границами всех проверок",
      "the shift map: the x1-x2 plane with the limits of every check"},
     {"Блокирующий контур пары из FILE так, как его строит \"Выбор смещений\" окна геометрического расчета (по "
      "смещениям или по межосевому расстоянию): сетка x1, x2, рассчитанная геометрическим расчетом, линии, где "
      "начинаются подрезание, интерференция, заострение вершины, слишком малый коэффициент перекрытия, срезание "
      "вершины зуба долбяком или неизмеримость общей нормали, прослеженные до 1e-4, с изолиниями коэффициента "
      "перекрытия и межосевого расстояния. С OUT на .json один объект {\"heading\", \"grid\", \"lines\", "
      "\"contactRatio\", \"centreDistance\", \"points\", \"fixedSum\", \"fixedAw\"}, ломаные каждой линии — "
      "списки [x1, x2] с запретной стороной слева; с .svg или .png — рисунок 1600 x 1000.",
      "The blocking contour of the pair in FILE, as the geometry window's \"Choice of shifts\" draws it (by "
      "shifts or by centre distance): the grid of x1, x2 evaluated by the geometric calculation, the lines where "
      "undercut, interference, a pointed tip, a too small contact ratio, cutter tip trimming or an unmeasurable "
      "common normal begin, traced to 1e-4, with the iso-lines of the contact ratio and of the centre distance. "
      "With OUT ending in .json one object {\"heading\", \"grid\", \"lines\", \"contactRatio\", "
      "\"centreDistance\", \"points\", \"fixedSum\", \"fixedAw\"}, each line's polylines being lists of "
      "[x1, x2] with the forbidden side on their left; with .svg or .png the picture, 1600 x 1000."}},
    {"tables export",
     "DIR",
     {"справочные таблицы каталога модуля в CSV", "the reference tables of the module directory as CSV"},
     {"Записывает каждую справочную таблицу, найденную в каталоге модуля, в DIR/<таблица>.csv (UTF-8, "
      "разделитель — запятая); недостающая таблица называется и пропускается.",
      "Writes every reference table found in the module directory as DIR/<table>.csv (UTF-8, comma-separated); "
      "a table that is missing is reported and skipped."}},
    {"tables import",
     "CSV...",
     {"файлы CSV в справочные таблицы модуля", "CSV files into the module's reference tables"},
     {"Создает справочную таблицу, названную именем каждого файла CSV (gear_b06.csv дает gear_b06.DBF). Файл — "
      "UTF-8, с меткой порядка байтов или без нее, ячейки разделены запятыми или точками с запятой, как их "
      "сохраняют русские электронные таблицы: это видно по строке заголовка, и в файле с точками с запятой в "
      "числе может стоять десятичная запятая. Ничего не округляется и не обрезается: первый отклоненный файл "
      "останавливает импорт с указанием строки и столбца, и его таблица остается прежней.",
      "Makes the reference table named by each CSV file's name (gear_b06.csv gives gear_b06.DBF). A file is "
      "UTF-8, with or without a byte order mark, its cells separated by commas or by semicolons as Russian "
      "spreadsheet programs save them: the header line tells which, and in a semicolon-separated file a number "
      "may have a decimal comma. Nothing is rounded or cut: the first refused file stops the import, naming its "
      "line and column, and that table is left unchanged."}},
    {"help",
     "[COMMAND]",
     {"этот обзор или использование и параметры команды COMMAND", "this overview, or the use and options of COMMAND"},
     {"Печатает обзор команд, а с COMMAND — использование, описание и параметры этой команды (как "
      "'ortwal-calc COMMAND --help').",
      "Prints the overview of the commands, or with COMMAND the use, the description and the options of that "
      "command (as 'ortwal-calc COMMAND --help' does)."}},
};

const OptionEntry kOptions[] = {
    {"inspect",
     "--W1 V --Zn1 N",
     {"длина общей нормали W колеса 1, измеренная по Zn зубьям, мм (Zn: расчетное, если не задано)",
      "the common normal W of gear 1 measured over Zn teeth, mm (Zn: the calculation's when not given)"},
     false},
    {"inspect",
     "--M1 V --D1 V",
     {"размер M колеса 1 по роликам или шарикам диаметра D, мм (D: расчетный, если не задан)",
      "the dimension M of gear 1 over rollers or balls of diameter D, mm (D: the calculation's when not given)"},
     false},
    {"inspect", "--W2 V --Zn2 N", {"то же для колеса 2", "the same for gear 2"}, false},
    {"inspect", "--M2 V --D2 V", {"то же для колеса 2", "the same for gear 2"}, false},
    {"inspect",
     "--aw V",
     {"межосевое расстояние, при котором определяется боковой зазор, мм (по умолчанию расчетное)",
      "the centre distance the backlash is taken at, mm (default: the calculation's)"}},
    {"new",
     "--helical",
     {"косозубая пара: угол наклона 15°, правое направление у ведущего колеса",
      "a helical pair: helix angle 15°, right hand on the driving gear"}},
    {"new",
     "--variant x|aw|da",
     {"как задана пара: коэффициентами смещения (x, по умолчанию), межосевым расстоянием (aw) или диаметрами "
      "вершин (da)",
      "how the pair is given: by the shift coefficients (x, default), the centre distance (aw) or the tip diameters "
      "(da)"}},
    {"new",
     "--shaper 1|2",
     {"нарезать колесо 1 или колесо 2 долбяком, первым из предложенных для него каталогом долбяков модуля "
      "(косозубый долбяк задает и угол наклона); дважды — оба колеса",
      "generate gear 1 or gear 2 by a shaper cutter, the first the module's cutter catalogue offers for it (a "
      "helical cutter also sets the helix angle); given twice, both gears"}},
    {"new",
     "--force",
     {"заменить существующий FILE целиком: ни одна его секция не сохраняется",
      "replace an existing FILE as a whole: none of its sections is kept"}},
    {kCalcCommands,
     "--json",
     {"печатать один объект JSON вместо сводки", "print one JSON object in place of the readable summary"}},
    {"geometry|strength|endurance",
     "--write",
     {"записать исходные данные и секцию результатов в FILE, как это делает \"Запись\" главного окна",
      "store the inputs and the results section into FILE, as the main window's \"Write\" does"}},
    {"design",
     "--write",
     {"записать предложенную пару в FILE как исходные данные геометрического расчета, как это делает \"Принять "
      "в геометрию\" окна проектного расчета (числа зубьев, модуль, угол наклона, ширины венцов, смещения, если "
      "они дают межосевое расстояние, иначе межосевое расстояние, рекомендуемый диаметр ролика или шарика), "
      "чтобы 'geometry FILE' рассчитал предложенную пару",
      "store the proposal into FILE as the geometric calculation's input, as the design window's \"Take into "
      "geometry\" does (tooth numbers, module, helix angle, face widths, the shifts where they give the centre "
      "distance or else the centre distance, the recommended roller or ball diameter), so that 'geometry FILE' "
      "calculates the proposed pair"}},
    {kCalcCommands,
     "--report OUT",
     {"записать отчет расчета в OUT: PDF, если OUT оканчивается на .pdf, заполненный шаблон отчета "
      "(подготовленный отчет окна просмотра), если на .html",
      "write the calculation's report to OUT: a PDF when OUT ends in .pdf, the filled report template (the "
      "viewer's prepared report) when it ends in .html"}},
    {kCalcCommands,
     "--strict",
     {"завершить с кодом 3, если расчет выполнен, но проверка не пройдена: замечание хода геометрического "
      "расчета или заключение о прочности, ресурсе или проектном расчете",
      "exit with status 3 when the calculation is made but a check fails: a finding of the geometric calculation's "
      "log, or a strength, endurance or design verdict"}},
    {"geometry|strength|endurance|design",
     "-j N",
     {"рассчитывать по N файлов сразу, в N потоках (по умолчанию 1); вывод сохраняет порядок файлов",
      "calculate N files at a time, in N threads (default 1); the output keeps the order of the files"}},
    {"shiftmap",
     "--out OUT",
     {"куда записать карту (обязательно): OUT на .json, .svg или .png",
      "where to write the map (required): OUT ending in .json, .svg or .png"}},
    {"shiftmap",
     "--hardened",
     {"ограничить толщину зуба на вершине 0,4 m (закаленные зубья) вместо 0,25 m",
      "limit the tooth thickness at the tip to 0.4 m (hardened teeth) instead of 0.25 m"}},
    {"shiftmap",
     "--from X",
     {"наименьшее смещение по обеим осям (по умолчанию -1)", "the smallest shift of both axes (default -1)"}},
    {"shiftmap",
     "--to X",
     {"наибольшее смещение по обеим осям (по умолчанию 2.5)", "the largest shift of both axes (default 2.5)"}},
    {"shiftmap",
     "--step S",
     {"шаг сетки по обоим смещениям (по умолчанию 0.01)", "the grid step in both shifts (default 0.01)"}},
    {"tables import",
     "--into DIR",
     {"создать таблицы в DIR (по умолчанию в каталоге модуля)",
      "make the tables in DIR (default: the module directory)"}},
    {"profile", "--out OUT", {"файл чертежа: .dxf, .svg или .png", "the drawing's file: .dxf, .svg or .png"}, false},
    {"profile",
     "--gear 1|2|pair",
     {"чертить колесо 1, колесо 2 или пару в зацеплении (по умолчанию)",
      "draw gear 1, gear 2 or the pair in mesh (default)"}},
    {"profile",
     "--teeth one|all",
     {"один зуб каждого колеса или все зубья (по умолчанию)", "one tooth of each gear or every tooth (default)"}},
    {"profile", "--points N", {"точек на боковую сторону (по умолчанию 200)", "points per flank (default 200)"}},
    {"",
     "--module-dir DIR",
     {"каталог со словарем и справочными таблицами (по умолчанию каталог этой программы)",
      "the directory holding the dictionaries and the reference tables (default: the directory of this "
      "program)"}},
    {"",
     "--lang ru|en",
     {"язык текстов: ru — русский (по умолчанию), en — английский (словарь Axlonia.en.Dic); так же действует "
      "переменная окружения ORTWAL_LANG; имена и коды JSON одинаковы на обоих языках",
      "the language of the texts: ru, Russian (default), or en, English (the dictionary Axlonia.en.Dic); the "
      "environment variable ORTWAL_LANG sets it too; JSON member names and codes are the same in both"}},
    {"",
     "-h, --help",
     {"показать этот текст; после команды — справку по ней", "show this text; after a command, that command's help"},
     false},
    {"", "--version", {"напечатать версию и дату сборки", "print the version and the build date"}, false},
};

// What a calculation command does with several files.
const Text kSeveralFiles = {
    "Несколько файлов рассчитываются каждый сам по себе, как один; FILE может быть -, тогда имена читаются "
    "со стандартного ввода, по одному в строке. С --json каждый файл дает одну строку, объект JSON (JSON "
    "Lines), начинающийся с \"file\", его имени; файл, расчет которого не выполняется или который не удается "
    "прочитать или записать, дает свою строку с \"error\", сообщением, напечатанным в стандартный поток "
    "ошибок (и \"refusals\", если расчет не выполняется), и не останавливает остальные. Без --json сводки "
    "следуют одна за другой, каждая под строкой заголовка с именем своего файла. Код завершения — худший из "
    "кодов файлов. --write записывает каждый файл; --report принимает один файл.",
    "Several files are calculated each on its own, as one file is; FILE may be - for the names read from standard "
    "input, one a line. With --json each file gives one line, a JSON object (JSON Lines) beginning with \"file\", "
    "its name; a file that is refused or cannot be read or written gives its line with \"error\", the message "
    "printed on standard error (and \"refusals\" when refused), and does not stop the others. Without --json "
    "the summaries follow one another, each under a heading line that names its file. The exit status is the "
    "worst of the files'. --write writes each file; --report takes one file."};

const Text kUsage = {"Использование:", "Usage:"};
const Text kOr = {"или:", "or:"};
const Text kAbout = {
    "Расчеты цилиндрической эвольвентной зубчатой передачи внешнего зацепления, прямозубой или косозубой, по "
    "файлу данных (*.ortwal_dat) — точно так, как их выполняют окна модуля с данными файла без изменений.",
    "Calculations of a cylindrical involute gear pair with external meshing, spur or helical, on a data file "
    "(*.ortwal_dat), exactly as the module's windows make them with the file's data and no edits."};
const Text kCommandsHeading = {"Команды:", "Commands:"};
const Text kOptionsHeading = {"Параметры:", "Options:"};
const Text kCommonOptions = {
    "Любая команда принимает также --module-dir DIR и --lang ru|en (см. 'ortwal-calc --help').",
    "Every command also takes --module-dir DIR and --lang ru|en (see 'ortwal-calc --help')."};
const Text kMoreHelp = {"'ortwal-calc help COMMAND' или 'ortwal-calc COMMAND --help' показывает параметры команды.",
                        "'ortwal-calc help COMMAND' or 'ortwal-calc COMMAND --help' shows a command's options."};
const Text kExitStatus = {
    "Код завершения: 0 — успешно, 1 — расчет не выполняется (причина с указанием исходного данного "
    "печатается), 2 — ошибка вызова или файл, который не удается прочитать или записать.",
    "Exit status: 0 on success, 1 when the calculation is refused (the reason, naming the input, is printed), 2 "
    "for a usage error or a file that cannot be read or written."};

constexpr std::size_t kWidth = 79;
constexpr std::size_t kItemIndent = 2;
constexpr std::size_t kTextColumn = 20;  // where an item's text starts when its label is short

std::string_view pick(const Text& text, Language language) { return text[static_cast<std::size_t>(language)]; }

// Columns a UTF-8 text takes on a terminal: one per character.
std::size_t columns(std::string_view s) {
  std::size_t n = 0;
  for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// `words` in lines of at most kWidth columns, one space between them, each
// line after the first after `indent` blanks; the first starts at column `at`
// of a line already begun.
void wrapWords(std::ostream& out, const std::vector<std::string>& words, std::size_t indent, std::size_t at) {
  std::size_t column = at;
  bool lineEmpty = true;
  for (const std::string& word : words) {
    if (!lineEmpty && column + 1 + columns(word) > kWidth) {
      out << '\n' << std::string(indent, ' ');
      column = indent;
      lineEmpty = true;
    }
    if (!lineEmpty) {
      out << ' ';
      ++column;
    }
    out << word;
    column += columns(word);
    lineEmpty = false;
  }
  out << '\n';
}

// Prose broken at its spaces.
void wrap(std::ostream& out, std::string_view text, std::size_t indent, std::size_t at) {
  std::vector<std::string> words;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t space = std::min(text.find(' ', start), text.size());
    words.emplace_back(text.substr(start, space - start));
    start = space + 1;
  }
  wrapWords(out, words, indent, at);
}

// "  LABEL  text...": the text beside a short label, under a long one.
void item(std::ostream& out, std::string_view label, std::string_view text) {
  out << std::string(kItemIndent, ' ') << label;
  const std::size_t end = kItemIndent + columns(label);
  if (end + 2 <= kTextColumn) {
    out << std::string(kTextColumn - end, ' ');
  } else {
    out << '\n' << std::string(kTextColumn, ' ');
  }
  wrap(out, text, kTextColumn, kTextColumn);
}

// Whether `command` is in the '|'-separated `list`.
bool inList(std::string_view list, std::string_view command) {
  while (!list.empty()) {
    const std::size_t bar = list.find('|');
    if (list.substr(0, bar) == command) return true;
    list = bar == std::string_view::npos ? std::string_view{} : list.substr(bar + 1);
  }
  return false;
}

bool takes(const OptionEntry& option, std::string_view command) { return inList(option.commands, command); }

std::string_view firstWord(std::string_view name) { return name.substr(0, name.find(' ')); }

// The use of a command as units a line may break between: the name and
// operands word by word, each option whole in its brackets.
std::vector<std::string> synopsis(const CommandEntry& command) {
  std::vector<std::string> units = {"ortwal-calc", "[--module-dir DIR]"};
  for (std::string_view words : {command.name, command.operands}) {
    while (!words.empty()) {
      const std::size_t space = words.find(' ');
      units.emplace_back(words.substr(0, space));
      words = space == std::string_view::npos ? std::string_view{} : words.substr(space + 1);
    }
  }
  for (const OptionEntry& option : kOptions)
    if (option.inSynopsis && takes(option, command.name)) units.push_back("[" + std::string(option.spelling) + "]");
  return units;
}

// The synopsis without the program and its common option, for the overview's list.
std::string listedSynopsis(const CommandEntry& command) {
  const std::vector<std::string> units = synopsis(command);
  std::string s;
  for (std::size_t k = 2; k < units.size(); ++k) s += (k > 2 ? " " : "") + units[k];
  return s;
}

// "Usage: LINE" and "  or:  LINE" for each further one, as help2man reads them.
void usageLine(std::ostream& out, bool first, const std::vector<std::string>& units, Language language) {
  const std::string lead =
      first ? std::string(pick(kUsage, language)) + " " : "  " + std::string(pick(kOr, language)) + "  ";
  out << lead;
  wrapWords(out, units, columns(lead) + 4, columns(lead));
}

}  // namespace

void PrintOverview(std::ostream& out, Language language) {
  usageLine(out, true, {"ortwal-calc", "[--module-dir DIR]", "COMMAND", "[ARGUMENTS]"}, language);
  usageLine(out, false, {"ortwal-calc", "--version"}, language);
  out << '\n';
  wrap(out, pick(kAbout, language), 0, 0);
  out << '\n' << pick(kCommandsHeading, language) << '\n';
  for (const CommandEntry& command : kCommands) item(out, listedSynopsis(command), pick(command.summary, language));
  out << '\n' << pick(kOptionsHeading, language) << '\n';
  for (const OptionEntry& option : kOptions)
    if (option.commands.empty()) item(out, option.spelling, pick(option.text, language));
  out << '\n';
  wrap(out, pick(kMoreHelp, language), 0, 0);
  out << '\n';
  wrap(out, pick(kExitStatus, language), 0, 0);
}

bool PrintCommandHelp(std::ostream& out, std::string_view name, Language language) {
  std::vector<const CommandEntry*> entries;
  for (const CommandEntry& command : kCommands)
    if (command.name == name || firstWord(command.name) == name) entries.push_back(&command);
  if (entries.empty()) return false;
  for (std::size_t k = 0; k < entries.size(); ++k) usageLine(out, k == 0, synopsis(*entries[k]), language);
  for (const CommandEntry* command : entries) {
    out << '\n';
    wrap(out, pick(command->details, language), 0, 0);
    if (inList(kCalcCommands, command->name)) {
      out << '\n';
      wrap(out, pick(kSeveralFiles, language), 0, 0);
    }
  }
  bool heading = false;
  for (const CommandEntry* command : entries)
    for (const OptionEntry& option : kOptions) {
      if (!takes(option, command->name)) continue;
      if (!heading) out << '\n' << pick(kOptionsHeading, language) << '\n';
      heading = true;
      item(out, option.spelling, pick(option.text, language));
    }
  out << '\n';
  wrap(out, pick(kCommonOptions, language), 0, 0);
  out << '\n';
  wrap(out, pick(kExitStatus, language), 0, 0);
  return true;
}

}  // namespace ortwal::calc
