// Endurance window: showing, ApplyInput, the regime grid and the calculation.
#include "forms/resource_form.h"

#include <cmath>
#include <limits>
#include <utility>

#include "model/enums.h"
#include "forms/gear_view.h"
#include "forms/record_adapters.h"
#include "strength/endurance.h"
#include "support/dictionary.h"
#include "support/text.h"

namespace ortwal {
namespace {

template <class T>
std::vector<std::string> translated(const T& texts) {
  std::vector<std::string> items;
  for (std::string_view text : texts) items.push_back(Translate(text));
  return items;
}

// The satellite count from its box: + 0.01 so that a typed half rounds up
// whatever the rounding of ties.
int32_t satelliteCount(double boxValue) {
  const double r = std::nearbyint(boxValue + 0.01);
  constexpr double lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(r < lo ? lo : r > hi ? hi : r);
}

template <class Regime>
auto& cellOf(Regime& regime, RegimeColumn column) {
  switch (column) {
    case colTH_K: return regime.TH_K;
    case colTH_I: return regime.TH_I;
    case colNVED: return regime.NVED;
    case colQUANCYCLE: break;
  }
  return regime.QUANCYCLE;
}

// What a float field accepts as typed characters (the decimal separator is the comma).
bool realFieldCharacter(char c) {
  return (c >= '0' && c <= '9') || c == ',' || c == '+' || c == '-' || c == 'E' || c == 'e';
}

}  // namespace

ResourceForm::ResourceForm(GearPairData& data, const MaterialTable& materials) : d_(data), materials_(materials) {
  // The common change handler of the number boxes; the fill guard stops it while the window fills itself.
  for (NumBox* box : {&edtSigmaHd_1, &edtSigmaHd_2, &edtSigmaFd_1, &edtSigmaFd_2, &edtBase_Res, &edtN_Sat, &edtKkh,
                      &edtKkf, &edtSh_1, &edtSh_2, &edtSf_1, &edtSf_2, &edtMh_1, &edtMh_2, &edtMf_1, &edtMf_2,
                      &edtZr_1, &edtZr_2, &edtNfo_1, &edtNfo_2})
    box->onChange = [this] { ApplyInput(); };
  regimesReplaced();
}

namespace {

// The life's units of the list. The file keeps the Russian word whatever the
// language the window shows, so that a file written in English reads in Russian.
const std::vector<std::string_view> kLifeUnits = {"км", "час", "цикл"};

std::string shownLifeUnit(const std::string& stored) {
  for (const std::string_view unit : kLifeUnits)
    if (stored == unit) return Translate(unit);
  return stored;
}

std::string storedLifeUnit(const std::string& shown) {
  for (const std::string_view unit : kLifeUnits)
    if (shown == Translate(unit)) return std::string(unit);
  return shown;
}

}  // namespace

std::vector<std::string> ResourceForm::measurResItems() { return translated(kLifeUnits); }
std::vector<std::string> ResourceForm::irnItems() { return translated(EnumTexts<TIrn>::listTexts); }
std::vector<std::string> ResourceForm::funVedGearItems() { return translated(EnumTexts<TFunVedGear>::listTexts); }

ResourceForm::GearBoxes ResourceForm::boxes(int gear) {
  if (gear == 1)
    return {edtMaterial_1, edtSigmaHd_1, edtSigmaFd_1, edtSh_1, edtSf_1, edtMh_1, edtMf_1, edtZr_1, edtNfo_1};
  return {edtMaterial_2, edtSigmaHd_2, edtSigmaFd_2, edtSh_2, edtSf_2, edtMh_2, edtMf_2, edtZr_2, edtNfo_2};
}

void ResourceForm::show() {
  {
    FillGuardScope guard(d_);
    // Gears marked by a contact limit of 0 take their endurance data from the
    // table before the boxes show them.
    for (int i = 1; i <= 2; ++i) {
      const std::string& name = Gear(std::as_const(d_), i).Mater_Gears;
      const bool named = !TrimBlanks(name).empty();
      unknownMaterial_[i - 1] = !FillEnduranceData(d_, materials_, i) && named ? name : std::string();
    }
    for (int i = 1; i <= 2; ++i) {
      const auto g = Gear(std::as_const(d_), i);
      GearBoxes b = boxes(i);
      b.material = g.Mater_Gears;
      b.sigmaH.setValue(g.Sigma_Hlim);
      b.sigmaF.setValue(g.Sigma_Flim);
      b.sh.setValue(g.Sh);
      b.sf.setValue(g.Sf);
      b.mh.setValue(g.Mh);
      b.mf.setValue(g.Mf);
      b.zr.setValue(g.Zr);
      b.nfo.setValue(g.Nfo);
    }
    edtBase_Res.setValue(d_.Base_Res);
    cbMeasur_Res = shownLifeUnit(d_.Measur_Res);
    // The count first, so that a simple pair's reset to 1 in cbIrnChange stands.
    edtN_Sat.setValue(d_.N_Sat);
    cbIrn = d_.Irn == irPlanetar ? 1 : 0;
    cbIrnChange();
    cbFunVedGear = d_.FunVedGear == fvgSatellite ? 1 : 0;
    edtKkh.setValue(d_.Kkh);
    edtKkf.setValue(d_.Kkf);
    memoSubjectCalc = d_.S;
    page = 1;
    syncCursor();
  }
  ApplyInput();
}

void ResourceForm::ApplyInput() {
  if (d_.FillGuard) return;
  for (int i = 1; i <= 2; ++i) {
    auto g = Gear(d_, i);
    GearBoxes b = boxes(i);
    g.Sigma_Hlim = b.sigmaH.value();
    g.Sigma_Flim = b.sigmaF.value();
    g.Sh = b.sh.value();
    g.Sf = b.sf.value();
    g.Mh = b.mh.value();
    g.Mf = b.mf.value();
    g.Zr = b.zr.value();
    g.Nfo = b.nfo.value();
  }
  d_.Base_Res = edtBase_Res.value();
  d_.Measur_Res = storedLifeUnit(cbMeasur_Res);
  if (cbIrn == 1) {
    d_.Irn = irPlanetar;
    d_.N_Sat = satelliteCount(edtN_Sat.value());
  } else {
    d_.Irn = irSimple;
    d_.N_Sat = 1;
  }
  d_.FunVedGear = cbFunVedGear == 1 ? fvgSatellite : fvgSun;
  d_.Kkh = edtKkh.value();
  d_.Kkf = edtKkf.value();
  d_.QuanRegime = d_.Regimes.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())
                      ? std::numeric_limits<int32_t>::max()
                      : static_cast<int32_t>(d_.Regimes.size());

  disabled.clear();
  // A material the table does not know leaves its limits to the user: said
  // before the limits it leaves at zero.
  for (int i = 1; i <= 2; ++i)
    if (!unknownMaterial_[i - 1].empty() && !(Gear(std::as_const(d_), i).Sigma_Hlim > 0))
      disabled.push_back({Calculation::endurance, RefusalCode::materialNotFound, "Mater_Gears_" + std::to_string(i), i,
                          {}, unknownMaterial_[i - 1]});
  const Refusals data = EnduranceDataRefusals(EnduranceInputFromRecord(d_));
  disabled.insert(disabled.end(), data.begin(), data.end());
  if (d_.QuanRegime == 0) disabled.push_back({Calculation::endurance, RefusalCode::noRegimes, "QuanRegime", 0, {}});
  calcEnabled = disabled.empty();
}

void ResourceForm::cbIrnChange() {
  satellitesEnabled = cbIrn == 1;
  if (!satellitesEnabled) edtN_Sat.setValue(1);
  ApplyInput();
}

Refusals ResourceForm::calculate() {
  commitRegimes();
  ApplyInput();
  if (!calcEnabled) return disabled;
  Refusals refusals = EnduranceOnRecord(d_);
  if (refusals.empty()) row_ = d_.Regimes.empty() ? -1 : 0;
  return refusals;
}

void ResourceForm::btnWriteDataClick() {
  commitRegimes();
  d_.S = memoSubjectCalc;
  ApplyInput();
}

void ResourceForm::FormClose() {
  commitRegimes();
  ApplyInput();
  d_.S = memoSubjectCalc;
}

// --- Regime grid.

std::string ResourceForm::cellText(int row, RegimeColumn column) const {
  if (row < 0 || static_cast<std::size_t>(row) >= d_.Regimes.size()) return {};
  const bool pending = editing_ && row == row_;
  if (pending && column == column_ && cellEditor_) return *cellEditor_;
  const std::optional<double>& cell = cellOf(pending ? buffer_ : d_.Regimes[static_cast<std::size_t>(row)], column);
  return cell ? GeneralNumberText(*cell) : std::string();
}

char ResourceForm::DBGridEHKeyPress(char key) { return key == '.' ? ',' : key; }

void ResourceForm::typeKeys(std::string_view keys) {
  syncCursor();
  if (row_ < 0) return;  // read-only without rows
  constexpr char kBackspace = '\b';
  for (const char typed : keys) {
    const char key = DBGridEHKeyPress(typed);
    if (key != kBackspace && !realFieldCharacter(key)) continue;
    if (!editing_) {
      buffer_ = d_.Regimes[static_cast<std::size_t>(row_)];
      editing_ = true;
    }
    if (!cellEditor_) cellEditor_.emplace();  // the first key replaces the cell's text
    if (key == kBackspace) {
      if (!cellEditor_->empty()) cellEditor_->pop_back();
    } else {
      cellEditor_->push_back(key);
    }
  }
}

void ResourceForm::goToColumn(RegimeColumn column) {
  syncCursor();
  if (column == column_) return;
  writeCellEditor();
  if (column_ == colTH_K) copyContactTorque();
  column_ = column;
  if (column_ == colTH_I) copyContactTorque();
}

void ResourceForm::goToRow(int row) {
  syncCursor();
  if (row == row_) return;
  commitRegimes();
  if (row < 0 || static_cast<std::size_t>(row) >= d_.Regimes.size()) return;
  row_ = row;
}

void ResourceForm::commitRegimes() {
  syncCursor();
  if (!editing_) return;
  writeCellEditor();
  LoadRegime& stored = d_.Regimes[static_cast<std::size_t>(row_)];
  const bool loadChanged = buffer_.TH_K != stored.TH_K || buffer_.TH_I != stored.TH_I ||
                           buffer_.NVED != stored.NVED || buffer_.QUANCYCLE != stored.QUANCYCLE;
  stored = buffer_;
  // The stresses were those of the old load: a changed row shows none until
  // the next calculation rather than figures that no longer belong to it.
  if (loadChanged) stored.SIGHR = stored.SIGFR_1 = stored.SIGFR_2 = std::nullopt;
  editing_ = false;
  dataChanged();
}

void ResourceForm::cancelRegimeEdit() {
  editing_ = false;
  cellEditor_.reset();
}

void ResourceForm::siAddRegimeClick() {
  commitRegimes();
  d_.Regimes.emplace_back();
  row_ = static_cast<int>(d_.Regimes.size()) - 1;
  column_ = colTH_K;
  dataChanged();
}

std::optional<std::string> ResourceForm::siDeleteRegimeClick() const {
  if (editing_ || d_.Regimes.empty()) return std::nullopt;
  return Translate("Удалять текущий режим нагружения ?");
}

void ResourceForm::deleteCurrentRegime() {
  syncCursor();
  if (editing_ || row_ < 0) return;
  d_.Regimes.erase(d_.Regimes.begin() + row_);
  if (static_cast<std::size_t>(row_) >= d_.Regimes.size()) row_ = static_cast<int>(d_.Regimes.size()) - 1;
  dataChanged();
}

void ResourceForm::regimesReplaced() {
  row_ = d_.Regimes.empty() ? -1 : 0;
  column_ = colTH_K;
  cancelRegimeEdit();
}

// The table's data changed. ApplyInput runs with or without rows, so that
// deleting the last regime disables the calculation at once.
void ResourceForm::dataChanged() { ApplyInput(); }

// The cursor kept within the table, should the rows have changed behind the window.
void ResourceForm::syncCursor() {
  const int rows = static_cast<int>(d_.Regimes.size());
  if (rows == 0) {
    row_ = -1;
    cancelRegimeEdit();
  } else if (row_ >= rows) {
    row_ = rows - 1;
    cancelRegimeEdit();
  } else if (row_ < 0) {
    row_ = 0;
  }
}

// The typed text enters the row: blank stays blank, and so does a text that is
// no number, which the calculation then refuses.
void ResourceForm::writeCellEditor() {
  if (!cellEditor_) return;
  bufferCell(column_) = TrimBlanks(*cellEditor_).empty() ? std::nullopt : ParseReal(*cellEditor_);
  cellEditor_.reset();
}

void ResourceForm::copyContactTorque() {
  if (editing_ && !buffer_.TH_I) buffer_.TH_I = buffer_.TH_K;
}

std::optional<double>& ResourceForm::bufferCell(RegimeColumn column) { return cellOf(buffer_, column); }

}  // namespace ortwal
