// The result rows of the four calculations, built from the record: each
// quantity once, applied to both gears through the gear view.
#include "forms/results_model.h"

#include <algorithm>
#include <initializer_list>
#include <numbers>

#include "forms/gear_view.h"
#include "forms/messages.h"
#include "forms/record_adapters.h"
#include "support/dictionary.h"
#include "support/text.h"

namespace ortwal {
namespace {

using GearOf = GearView<const GearPairData>;

// The digits the batch tool's summaries print.
std::string number(double x, int decimals = 3) { return DisplayNumber(FixedText(x, 0, decimals)); }
std::string degrees(double radians) { return number(radians * 180 / std::numbers::pi, 4); }

// A tolerance or deviation, mm, marked "*" when the designer gave it; "нет
// данных" when the tables lack what it rests on.
std::string limit(bool absent, double x, bool given = false) {
  return absent ? NoDataText() : number(x, 4) + (given ? "*" : "");
}

ResultCell judged(std::string value, const Verdict& verdict, const char* holds, const char* fails) {
  return {std::move(value),
          verdict.holds ? ResultMark::holds : ResultMark::fails,
          Translate(verdict.holds ? holds : fails),
          {}};
}

// A check's outcome as the report words it, the finding behind a failure kept.
ResultCell checked(bool holds) {
  return {Translate(holds ? "выполнено" : "не выполнено"), holds ? ResultMark::holds : ResultMark::fails, {}, {}};
}

// The word a failed check puts beside the value it concerns.
const char* findingWord(FindingCode code) {
  switch (code) {
    case FindingCode::chordBelowActive:
      return "ниже активного профиля";
    case FindingCode::rollerBeyondTip:
      return "касание выше вершин";
    case FindingCode::rollerBelowTip:
      return "не выступает над вершинами";
    case FindingCode::rollerBelowRoot:
      return "касание дна впадины";
    case FindingCode::undercutShift:
    case FindingCode::undercut:
      return "подрезание";
    case FindingCode::interference:
      return "интерференция";
    case FindingCode::tipCutByShaper:
      return "срезание долбяком";
    case FindingCode::normalAboveTip:
      return "касание выше вершин";
    case FindingCode::normalNotMeasurable:
      return "не измеряется";
    case FindingCode::contactRatioLow:
      return "меньше допустимого";
    case FindingCode::pointedTip:
      return "заострение";
  }
  return "";
}

// Rows added under the current group; a value that a finding of the
// calculation concerns is marked failed with the finding's word and text.
class Rows {
 public:
  Rows(ResultTable& table, const GearPairData& d, const std::vector<Finding>& findings = {})
      : table_(table), d_(d), findings_(findings) {}

  void group(const char* heading) { group_ = Translate(heading); }

  void pair(const std::string& caption, const char* unit, ResultCell cell,
            std::initializer_list<FindingCode> concerns = {}) {
    add(caption, unit, {std::move(cell)}, concerns);
  }

  template <class CellOf>
  void gears(const std::string& caption, const char* unit, CellOf cellOf,
             std::initializer_list<FindingCode> concerns = {}) {
    std::vector<ResultCell> cells;
    for (int gear = 1; gear <= 2; ++gear) cells.push_back(ResultCell(cellOf(Gear(d_, gear))));
    add(caption, unit, std::move(cells), concerns);
  }

  /// The finding of `code` about `gear` (0 the pair), if the calculation made one.
  const Finding* finding(FindingCode code, int gear) const {
    const auto found = std::find_if(findings_.begin(), findings_.end(),
                                    [&](const Finding& f) { return f.code == code && f.gear == gear; });
    return found == findings_.end() ? nullptr : &*found;
  }

 private:
  void add(const std::string& caption, const char* unit, std::vector<ResultCell> cells,
           std::initializer_list<FindingCode> concerns) {
    for (std::size_t i = 0; i < cells.size(); ++i)
      for (FindingCode code : concerns) {
        const Finding* f = finding(code, cells.size() == 1 ? 0 : static_cast<int>(i) + 1);
        if (!f || cells[i].mark == ResultMark::fails) continue;
        cells[i].mark = ResultMark::fails;
        cells[i].word = Translate(findingWord(code));
        cells[i].reason = FindingText(*f);
      }
    table_.rows.push_back({group_, Translate(caption), Translate(unit), std::move(cells)});
  }

  ResultTable& table_;
  const GearPairData& d_;
  const std::vector<Finding>& findings_;
  std::string group_;
};

ResultCell plain(std::string value) { return {std::move(value), ResultMark::none, {}, {}}; }

}  // namespace

std::string ResultCell::shown() const { return word.empty() ? value : value + " — " + word; }

ResultTable GeometryResultTable(const GearPairData& d, const std::vector<Finding>& findings) {
  using enum FindingCode;
  ResultTable table;
  Rows rows(table, d, findings);
  const bool balls = d.Betn > 0;
  const Deviations deviations = RecordDeviations(d);
  const MissingDeviations missing = DeviationsWithoutData(d);
  const auto cell = [](auto field) { return [field](const GearOf& g) { return plain(number(field(g))); }; };

  rows.group("Основные параметры передачи");
  rows.pair("Передаточное число u", "", plain(number(d.U, 5)));
  rows.pair("Межосевое расстояние aw", "мм", plain(number(d.Aw)));
  rows.pair("Верхнее отклонение межосевого расстояния", "мм", plain(limit(missing.awUp, deviations.Aw_DopuskUp)));
  rows.pair("Нижнее отклонение межосевого расстояния", "мм",
            plain(limit(missing.awDown, deviations.Aw_DopuskDown, d.EaLow_Given)));
  rows.pair("Делительное межосевое расстояние a", "мм", plain(number(d.Aref)));
  rows.pair("Угол зацепления торцовый αtw", "°", plain(degrees(d.Alftw)));
  rows.gears("Число зубьев z", "", [](const GearOf& g) { return plain(std::to_string(g.Z)); });
  rows.gears("Коэффициент смещения x", "", cell([](const GearOf& g) { return g.X; }), {undercutShift, undercut});
  rows.gears("Наименьший коэффициент смещения xmin", "", cell([](const GearOf& g) { return g.Xmin; }));

  rows.group("Диаметры зубчатых колес");
  rows.gears("Делительный диаметр d", "мм", cell([](const GearOf& g) { return g.D; }));
  rows.gears("Начальный диаметр dw", "мм", cell([](const GearOf& g) { return g.Dw; }));
  rows.gears("Диаметр вершин da", "мм", cell([](const GearOf& g) { return g.Da; }), {tipCutByShaper});
  rows.gears("Диаметр впадин df", "мм", cell([](const GearOf& g) { return g.Df; }));
  rows.gears("Основной диаметр db", "мм", cell([](const GearOf& g) { return g.Db; }));

  rows.group("Толщина зубьев");
  rows.gears("Нормальная толщина зуба sn", "мм", cell([](const GearOf& g) { return g.Sn; }));
  rows.gears("Толщина зуба на вершине sna", "мм", cell([](const GearOf& g) { return g.Sna; }), {pointedTip});

  rows.group("Постоянная хорда");
  rows.gears("Постоянная хорда sc", "мм", cell([](const GearOf& g) { return g.S_c; }), {chordBelowActive});
  rows.gears("Высота до постоянной хорды hc", "мм", cell([](const GearOf& g) { return g.H_c; }));

  rows.group("Длина общей нормали");
  rows.gears("Число зубьев в длине общей нормали zn", "", [](const GearOf& g) { return plain(number(g.Zn, 0)); });
  rows.gears("Длина общей нормали W", "мм", cell([](const GearOf& g) { return g.W; }),
             {normalAboveTip, normalNotMeasurable});
  // EWms and its table terms, TWm and the limits of W and M, each "нет данных"
  // where the tables lack what it rests on.
  const auto index = [](const GearOf& g) { return g.number - 1; };
  rows.gears("Наименьшее отклонение EWms", "мм",
             [&](const GearOf& g) { return plain(limit(missing.wUp[index(g)], g.EWms, g.EWms_Given)); });
  struct Term {
    const char* caption;
    const char* quantity;
    double (*value)(const GearOf&);
  };
  const Term terms[] = {{"Слагаемое I по таблицам", "EWms", [](const GearOf& g) { return g.EWmsI; }},
                        {"Слагаемое II по таблицам", "EWmsII", [](const GearOf& g) { return g.EWmsII; }}};
  for (const Term& term : terms)
    rows.gears(term.caption, "мм", [&](const GearOf& g) {
      if (g.EWms_Given) return plain("—");  // the designer gave EWms itself
      return plain(limit(ToleranceMissing(d, term.quantity, g.number), term.value(g)));
    });
  rows.gears("Допуск TWm", "мм",
             [&](const GearOf& g) { return plain(limit(ToleranceMissing(d, "TWm", g.number), g.TWm, g.TWm_Given)); });
  rows.gears("Верхнее отклонение W", "мм", [&](const GearOf& g) {
    return plain(limit(missing.wUp[index(g)], deviations.gear[index(g)].W_DopuskUp));
  });
  rows.gears("Нижнее отклонение W", "мм", [&](const GearOf& g) {
    return plain(limit(missing.wDown[index(g)], deviations.gear[index(g)].W_DopuskDown));
  });

  rows.group(balls ? "Размер по шарикам" : "Размер по роликам");
  rows.gears(balls ? "Диаметр шарика D" : "Диаметр ролика D", "мм",
             [](const GearOf& g) { return plain(number(g.Dr, 5)); });
  rows.gears(balls ? "Размер по шарикам M" : "Размер по роликам M", "мм", cell([](const GearOf& g) { return g.Mr; }),
             {rollerBeyondTip, rollerBelowTip, rollerBelowRoot});
  rows.gears("Верхнее отклонение M", "мм", [&](const GearOf& g) {
    return plain(limit(missing.wUp[index(g)], deviations.gear[index(g)].Mr_DopuskUp));
  });
  rows.gears("Нижнее отклонение M", "мм", [&](const GearOf& g) {
    return plain(limit(missing.wDown[index(g)], deviations.gear[index(g)].Mr_DopuskDown));
  });

  rows.group("Допуски по степени точности");
  const std::pair<const char*, double GearPairData::*> tolerances[][2] = {
      {{"Fr", &GearPairData::Fr1}, {"Fr", &GearPairData::Fr2}},
      {{"Fvw", &GearPairData::Fvw1}, {"Fvw", &GearPairData::Fvw2}},
      {{"Fi_", &GearPairData::Fi_1}, {"Fi_", &GearPairData::Fi_2}},
      {{"fpt", &GearPairData::fpt1}, {"fpt", &GearPairData::fpt2}},
      {{"ff", &GearPairData::ff1}, {"ff", &GearPairData::ff2}},
      {{"fi__", &GearPairData::fi__1}, {"fi__", &GearPairData::fi__2}},
      {{"Fb", &GearPairData::Fb1}, {"Fb", &GearPairData::Fb2}},
  };
  for (const auto& tolerance : tolerances)
    rows.gears(ToleranceCaption(tolerance[0].first), "мм", [&](const GearOf& g) {
      const auto& [quantity, field] = tolerance[index(g)];
      return plain(limit(ToleranceMissing(d, quantity, g.number), d.*field));
    });

  rows.group("Коэффициенты перекрытия");
  rows.pair("Коэффициент торцового перекрытия εα", "", plain(number(d.Epsa)), {contactRatioLow});
  rows.pair("Коэффициент осевого перекрытия εβ", "", plain(number(d.Epsb)));
  rows.pair("Суммарный коэффициент перекрытия εγ", "", plain(number(d.Epsv)));

  // The quality checks in the report's order, each failure with its finding.
  rows.group("Проверка качества зацепления");
  const std::string element = balls ? "шарика" : "ролика";
  struct Check {
    std::string caption;
    FindingCode code;
    bool (*holds)(const GearOf&);
  };
  const Check checks[] = {
      {"Постоянная хорда на активном профиле (ρs > ρp)", chordBelowActive, [](const GearOf& g) { return g.FlagChord; }},
      {"Касание " + element + " ниже окружности вершин (ρM < ρa)", rollerBeyondTip,
       [](const GearOf& g) { return g.FlagRollerTip; }},
      {"Тело " + element + " выступает над вершинами (dD + D > da)", rollerBelowTip,
       [](const GearOf& g) { return g.FlagRollerAboveTip; }},
      {"Тело " + element + " не касается дна впадины (dD − D > df)", rollerBelowRoot,
       [](const GearOf& g) { return g.FlagRollerAboveRoot; }},
      {"Отсутствие подрезания (x ≥ xmin)", undercutShift, [](const GearOf& g) { return g.FlagNoUndercutShift; }},
      {"Отсутствие интерференции", interference, [](const GearOf& g) { return g.FlagNoInterference; }},
      {"Отсутствие подрезания инструментом (ρl ≥ 0)", undercut, [](const GearOf& g) { return g.FlagNoUndercut; }},
      {"Касание общей нормали ниже вершин (ρW < ρa)", normalAboveTip,
       [](const GearOf& g) { return g.FlagNormalBelowTip; }},
      {"Измеримость общей нормали", normalNotMeasurable, [](const GearOf& g) { return g.FlagNormalMeasurable; }},
  };
  for (const Check& check : checks)
    rows.gears(check.caption, "", [&](const GearOf& g) {
      ResultCell c = checked(check.holds(g));
      if (const Finding* f = rows.finding(check.code, g.number); f && c.mark == ResultMark::fails)
        c.reason = FindingText(*f);
      return c;
    });
  // Tip trimming is a check of a shaper-cut gear only.
  rows.gears("Отсутствие срезания долбяком (ρcut ≥ ρa)", "", [&](const GearOf& g) {
    if (g.KindOfProcess != kpGearShaperCutter) return plain("—");
    ResultCell c = checked(g.FlagNoTipCut);
    if (const Finding* f = rows.finding(tipCutByShaper, g.number)) c.reason = FindingText(*f);
    return c;
  });

  for (const Finding& f : findings) table.notes.push_back(FindingText(f));
  if (d.EWms1_Given || d.EWms2_Given || d.TWm1_Given || d.TWm2_Given || d.EaLow_Given)
    table.notes.push_back(Translate("* задано пользователем"));
  if (const std::string note = MissingTolerancesNote(d); !note.empty()) table.notes.push_back(note);
  if (d.ApproximateTolerances)
    table.notes.push_back(Translate("Допуски по диаметру: расчетные значения (приближение), см. SOURCES.md"));
  return table;
}

ResultTable StrengthResultTable(const GearPairData& d) {
  ResultTable table;
  Rows rows(table, d);
  const Verdicts verdicts = StrengthVerdictsOf(d);
  const auto value = [](double x) { return plain(number(x)); };

  // The verdicts first: they are what a designer looks for.
  rows.group("Контактная прочность");
  rows.pair("Расчетное контактное напряжение σH", "МПа", value(d.Sighr));
  rows.gears("Допускаемое контактное напряжение σHP", "МПа", [&](const GearOf& g) { return value(g.Sigma_Hd); });
  rows.gears("Отношение σHP / σH", "", [&](const GearOf& g) {
    return judged(number(g.Akhp), verdicts.contact[g.number - 1], "обеспечена", "не обеспечена");
  });

  rows.group("Прочность при изгибе");
  rows.gears("Расчетное напряжение изгиба σF", "МПа", [&](const GearOf& g) { return value(g.Sigfp); });
  rows.gears("Допускаемое напряжение изгиба σFP", "МПа", [&](const GearOf& g) { return value(g.Sigma_Fd); });
  rows.gears("Отношение σFP / σF", "", [&](const GearOf& g) {
    return judged(number(g.Akfp), verdicts.bending[g.number - 1], "обеспечена", "не обеспечена");
  });

  rows.group("Нагрузка");
  rows.pair("Окружная скорость V", "м/с", value(d.V));
  rows.pair("Окружная сила Ft", "Н", value(d.Fht));
  rows.pair("Удельная расчетная окружная сила wHt", "Н/мм", value(d.Wht));
  rows.pair("Удельная расчетная окружная сила wFt", "Н/мм", value(d.Wfpt));

  rows.group("Коэффициенты");
  const std::pair<const char*, double> factors[] = {
      {"Коэффициент распределения нагрузки между зубьями KHα", d.Akha},
      {"Коэффициент концентрации нагрузки KHβ", d.Akhb},
      {"Коэффициент динамической нагрузки KHv", d.Akhv},
      {"Коэффициент распределения нагрузки между зубьями KFα", d.Akfa},
      {"Коэффициент концентрации нагрузки KFβ", d.Akfb},
      {"Коэффициент динамической нагрузки KFv", d.Akfv},
      {"Коэффициент формы сопряженных поверхностей ZH", d.Zh},
      {"Коэффициент механических свойств материалов ZE", d.Ze},
      {"Коэффициент суммарной длины контактных линий Zε", d.Zeps},
      {"Коэффициент перекрытия зубьев Yε", d.Yeps},
      {"Коэффициент наклона зубьев Yβ", d.Ybet},
  };
  for (const auto& [caption, x] : factors) rows.pair(caption, "", value(x));
  rows.gears("Коэффициент формы зуба YFS", "", [&](const GearOf& g) { return value(g.Yfs); });
  return table;
}

ResultTable EnduranceResultTable(const GearPairData& d) {
  ResultTable table;
  Rows rows(table, d);
  const Verdicts verdicts = EnduranceVerdictsOf(d);
  const char* unit = d.Measur_Res.c_str();

  rows.group("Ресурс");
  rows.pair("Требуемый ресурс", unit, plain(number(d.Base_Res, 0)));
  rows.gears("Ресурс по контакту", unit, [&](const GearOf& g) {
    return judged(number(g.Lh, 0), verdicts.contact[g.number - 1], "обеспечен", "не обеспечен");
  });
  rows.gears("Ресурс по изгибу", unit, [&](const GearOf& g) {
    return judged(number(g.Lf, 0), verdicts.bending[g.number - 1], "обеспечен", "не обеспечен");
  });

  rows.group("Пределы выносливости");
  rows.gears("Предел выносливости по контакту σHlim", "МПа",
             [](const GearOf& g) { return plain(number(g.Sigma_Hlim)); });
  rows.gears("Предел выносливости по изгибу σFlim", "МПа", [](const GearOf& g) { return plain(number(g.Sigma_Flim)); });
  rows.gears("Базовое число циклов по контакту NHO", "млн", [](const GearOf& g) { return plain(number(g.ANho)); });
  return table;
}

ResultTable DesignResultTable(const GearPairData& d) {
  ResultTable table;
  Rows rows(table, d);
  const Verdicts verdicts = DesignVerdictsOf(d);

  rows.group("Предложение");
  rows.pair("Межосевое расстояние aw", "мм", plain(number(d.Aw)));
  rows.pair("Модуль m", "мм", plain(number(d.Mn)));
  rows.pair("Угол наклона зубьев β", "", plain(TrimBlanks(AngleText(d.Betn + 0.0001))));
  rows.pair("Передаточное число u", "", plain(number(d.U, 5)));
  rows.gears("Число зубьев z", "", [](const GearOf& g) { return plain(std::to_string(g.Z)); });
  rows.gears("Коэффициент смещения x", "", [](const GearOf& g) { return plain(number(g.X)); });
  rows.gears("Ширина зубчатого венца b", "мм", [](const GearOf& g) { return plain(number(g.B)); });

  rows.group("Проверка предложения");
  rows.pair("Окружная скорость V", "м/с", plain(number(d.V)));
  rows.pair("Допускаемое контактное напряжение σHP", "МПа", plain(number(d.SigmaHP)));
  rows.pair("Контактное напряжение σH", "МПа", plain(number(d.Sighr)));
  // Both gears share the design's contact ratio.
  rows.pair("Отношение σHP / σH", "", judged(number(d.Akhp1), verdicts.contact[0], "обеспечена", "не обеспечена"));
  rows.pair("Допускаемое напряжение изгиба σFP", "МПа", plain(number(d.SigmaFP)));
  rows.gears("Напряжение изгиба σF", "МПа", [](const GearOf& g) { return plain(number(g.Sigfp)); });
  rows.gears("Отношение σFP / σF", "", [&](const GearOf& g) {
    return judged(number(g.Akfp), verdicts.bending[g.number - 1], "обеспечена", "не обеспечена");
  });
  return table;
}

std::string ResultRowText(const ResultRow& row) {
  std::string line = row.caption + "\t" + row.unit;
  for (const ResultCell& cell : row.values) line += "\t" + cell.shown();
  return line;
}

std::string ResultTableText(const ResultTable& table) {
  std::string text;
  const std::string* group = nullptr;
  for (const ResultRow& row : table.rows) {
    if (!group || *group != row.group) text += row.group + "\n";
    group = &row.group;
    text += ResultRowText(row) + "\n";
  }
  if (!table.notes.empty()) text += NotesHeading() + "\n";
  for (const std::string& note : table.notes) text += note + "\n";
  return text;
}

std::string NotesHeading() { return Translate("Примечания"); }

std::string NotCalculatedText() { return Translate("не рассчитано"); }

}  // namespace ortwal
