/*
 * Turns one activity row, its definition and the factor context into emissions in tonnes, or into
 * a bare status. `calc` checks the request in a fixed order, so the first failed check decides the
 * answer, and then passes the parsed amount to `fixed_or_custom` (one factor) or `gas_split` (gas
 * by gas). Scope 3 rows leave early through `scope3_legacy_row`. A malformed request returns an
 * error, while missing or unusable factors end in a status result. The calculating helpers
 * dereference members and array items without asking again because `calc` has already checked
 * them.
 */
#include "activity_calculation.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "scope3.h"
#include "status.h"
#include "wire/members.h"
#include "wire/quantity.h"
#include "wire/text.h"

namespace tallyfern {

using wire::as_flag;
using wire::as_number;
using wire::as_quantity_text;
using wire::as_text;
using wire::ends_with_text;
using wire::is_blank;
using wire::is_given;
using wire::is_non_negative;
using wire::is_positive;
using wire::member;
using wire::OperationError;
using wire::parse_quantity;
using wire::same_text;
using wire::starts_with_text;
using wire::Value;

namespace {

enum class Kind { Combustion, NaturalGas, Electricity, FixedGwp, Custom };
enum class CustomKind { None, Direct, Gwp, Energy };

// Kilograms per litre, since a density is used below as the mass of one litre; the limit itself is
// allowed.
constexpr double kMaxDensity = 2.0;

// These are views, not copies, so the texts they point at must outlive the row.
struct Row {
  std::string_view amount;
  std::string_view unit;
  std::string_view factor;
  std::string_view source;
  std::string_view density;
  std::string_view supplier;
};

// Filled by `calc` after its checks; `suppliers` is borrowed from the request and must be set
// before an electricity row is calculated.
struct Context {
  const Value* suppliers = nullptr;
  double ch4_gwp = 0.0;
  double n2o_gwp = 0.0;
  double gas_ratio = 0.0;
  double oil_density = 0.0;
};

// What a calculation ends in: either a status without figures or the figures of "included".
struct Outcome {
  // Decides which form `write_outcome` uses; the figures below count only when it is "included".
  std::string_view status;
  bool gas_split = false;  // the combustion, natural-gas and electricity form
  double value = 0.0;
  double factor = 0.0;
  double co2 = 0.0;
  double ch4 = 0.0;
  double n2o = 0.0;
  double biogenic = 0.0;
  std::optional<double> energy;  // not reported for electricity
};

Outcome status_only(std::string_view status) {
  Outcome outcome;
  outcome.status = status;
  return outcome;
}

bool is_density_fuel(std::string_view id) {
  return same_text(id, "carpetrol") || same_text(id, "cardiesel") || same_text(id, "vanpetrol") ||
         same_text(id, "vandiesel") || same_text(id, "machpetrol") || same_text(id, "machdiesel");
}

// A density of 2.0 passes, while 0, 2.1 and NaN fail.
bool is_valid_density(std::optional<double> density) {
  return density.has_value() && *density > 0.0 && *density <= kMaxDensity;
}

// Finite inputs can still overflow when multiplied, so results are tested as well as inputs.
bool reportable(double number) { return std::isfinite(number) && number >= 0.0; }

// Reads the text without looking at its kind, which holds because `calc` rejects non-string units
// first. An empty list allows no unit.
bool unit_allowed(const Value& units, std::string_view unit) {
  for (const Value& allowed : units.items()) {
    if (same_text(allowed.text, unit)) return true;
  }
  return false;
}

// Keys are written in alphabetical order in each form; keep that order when adding one. Figures
// computed before a failure are not written.
void write_outcome(const Outcome& outcome, wire::JsonWriter& data) {
  data.begin_object();
  if (!same_text(outcome.status, status::kIncluded)) {
    data.key("status");
    data.string(outcome.status);
  } else if (outcome.gas_split) {
    data.key("biogenic");
    data.number(outcome.biogenic);
    data.key("ch4");
    data.number(outcome.ch4);
    data.key("co2");
    data.number(outcome.co2);
    data.key("energy");
    if (outcome.energy) {
      data.number(*outcome.energy);
    } else {
      data.null();
    }
    data.key("factor");
    data.number(outcome.factor);
    data.key("n2o");
    data.number(outcome.n2o);
    data.key("status");
    data.string(outcome.status);
    data.key("value");
    data.number(outcome.value);
  } else {
    data.key("factor");
    data.number(outcome.factor);
    data.key("status");
    data.string(outcome.status);
    data.key("value");
    data.number(outcome.value);
  }
  data.end_object();
}

// An unreadable amount or unknown unit is reported before a missing source or factor. For the two
// direct units the row's own factor is ignored.
Outcome scope3_legacy_row(const Value* row_value, const Row& row) {
  const std::optional<double> amount = parse_quantity(row.amount);
  if (!amount || !is_scope3_unit(row.unit)) return status_only(status::kInvalid);
  std::optional<double> factor = direct_unit_factor(row.unit);
  if (!factor) factor = parse_quantity(row.factor);
  if (is_blank(row.source) || !factor) return status_only(status::kMissingFactor);
  // `entry_value` repeats the checks above on the same members, so the 0.0 fallback is not
  // expected to be used.
  const std::optional<double> value = entry_value(row_value);
  Outcome outcome = status_only(status::kIncluded);
  outcome.value = value.value_or(0.0);
  outcome.factor = *factor;
  return outcome;
}

// The factor is in kg CO2e per kg, kWh or other base unit, and is reported unscaled. For 2 t at a
// factor of 100, base is 2000 and the value is 100 * 2000 / 1000 = 200 t.
Outcome fixed_or_custom(Kind kind, CustomKind custom, const Value* definition, const Row& row,
                        double amount) {
  std::optional<double> factor;
  if (kind == Kind::FixedGwp) {
    factor = as_number(member(definition, "gwp"));
  } else if (custom == CustomKind::Direct) {
    // Only the two direct units yield a factor here; another unit leaves it empty and ends in
    // missingFactor.
    factor = direct_unit_factor(row.unit);
  } else {
    factor = parse_quantity(row.factor);
  }
  if (kind == Kind::Custom && is_blank(row.source)) return status_only(status::kMissingFactor);
  // A custom factor may be zero, but a fixed warming potential must be above zero.
  if (!is_non_negative(factor)) return status_only(status::kMissingFactor);
  if (kind == Kind::FixedGwp && !(*factor > 0.0)) return status_only(status::kMissingFactor);
  // Only the exact texts "t" and "MWh" are scaled. "t CO₂e" must not match, because its factor is
  // already 1000: 3 t CO₂e gives 1000 * 3 / 1000 = 3 t.
  const double base =
      same_text(row.unit, "t") || same_text(row.unit, "MWh") ? amount * 1000.0 : amount;
  const double value = (*factor * base) / 1000.0;
  if (!reportable(value)) return status_only(status::kInvalid);
  Outcome outcome = status_only(status::kIncluded);
  outcome.value = value;
  outcome.factor = *factor;
  return outcome;
}

Outcome gas_split(Kind kind, const Value* definition, const Row& row, const Context& context,
                  double amount) {
  const std::optional<double> co2 = as_number(member(definition, "co2"));
  const std::optional<double> ch4 = as_number(member(definition, "ch4"));
  const std::optional<double> n2o = as_number(member(definition, "n2o"));
  // Electricity may lack `co2` because its carbon comes from the supplier; the other kinds
  // dereference it further down.
  if (!is_non_negative(ch4) || !is_non_negative(n2o) ||
      (kind != Kind::Electricity && !is_non_negative(co2)) || !is_positive(context.ch4_gwp) ||
      !is_positive(context.n2o_gwp)) {
    return status_only(status::kMissingFactor);
  }
  const double ch4_gwp = context.ch4_gwp;
  const double n2o_gwp = context.n2o_gwp;
  Outcome outcome = status_only(status::kIncluded);
  outcome.gas_split = true;
  double ch4_mass = 0.0;
  double n2o_mass = 0.0;

  if (kind == Kind::Electricity) {
    std::optional<double> supplier_factor;
    bool matched = false;
    // The first matching name wins, so later duplicates are ignored. Items 0 and 2 exist because
    // `calc` has checked each supplier.
    for (const Value& supplier : context.suppliers->items()) {
      if (same_text(supplier.item(0)->text, row.supplier)) {
        supplier_factor = supplier.item(2)->number();
        matched = true;
        break;
      }
    }
    // The row's own factor is used only when no listed supplier matched and a source is given, so
    // a listed supplier named "custom" takes precedence.
    if (!matched && same_text(row.supplier, "custom") && !is_blank(row.source)) {
      supplier_factor = parse_quantity(row.factor);
    }
    if (!is_non_negative(supplier_factor)) return status_only(status::kMissingFactor);
    // Grams of CO2 per kWh. For 2 MWh at 300 g, with no CH4 or N2O, k is 1000, the factor is 300
    // kg per MWh, kwh is 2000 and co2 is 300 * 2000 / 1000000 = 0.6 t.
    const double c = *supplier_factor;
    const double k = same_text(row.unit, "MWh") ? 1000.0 : 1.0;
    outcome.factor = ((*n2o * n2o_gwp) + ((*ch4 * ch4_gwp) + c)) / 1000.0 * k;
    const double kwh = amount * k;
    n2o_mass = (*n2o * kwh) / 1000000.0;
    ch4_mass = (*ch4 * kwh) / 1000000.0;
    outcome.co2 = (c * kwh) / 1000000.0;
  } else {
    // Terajoules per unit of the row's amount.
    double energy_per_unit = 0.0;
    if (kind == Kind::NaturalGas) {
      if (!is_positive(context.gas_ratio) || context.gas_ratio > 1.0) {
        return status_only(status::kMissingFactor);
      }
      // One MWh is 0.0036 TJ. A unit ending in GCV is then scaled by the gas ratio: at 0.9, one
      // MWh counts as 0.0036 * 0.9 = 0.00324 TJ.
      energy_per_unit = starts_with_text(row.unit, "MWh") ? 0.0036 : 0.0000036;
      energy_per_unit =
          energy_per_unit * (ends_with_text(row.unit, "GCV") ? context.gas_ratio : 1.0);
    } else {
      // Mass of one unit; a unit other than L or t is taken as one kilogram.
      double kilograms = 1.0;
      if (same_text(row.unit, "L")) {
        // The definition's density comes first, then the row's, then the context's. A row density
        // that cannot be parsed ends the calculation instead of falling back to the context.
        std::optional<double> density;
        const Value* own_density = member(definition, "density");
        if (is_given(own_density)) {
          density = as_number(own_density);
        } else if (!is_blank(row.density)) {
          density = parse_quantity(row.density);
          if (!density) return status_only(status::kMissingDensity);
        } else {
          density = context.oil_density;
        }
        if (!is_valid_density(density)) return status_only(status::kMissingDensity);
        kilograms = *density;
      } else if (same_text(row.unit, "t")) {
        kilograms = 1000.0;
      }
      // `ncv` is in TJ per tonne, hence the division. With 0.04 and a density of 0.8, a litre
      // holds 0.04 / 1000 * 0.8 = 0.000032 TJ. The dereference relies on `calc` requiring a
      // positive value for combustion.
      energy_per_unit = (*as_number(member(definition, "ncv")) / 1000.0) * kilograms;
    }
    // Biogenic carbon is reported on its own and kept out of the factor and the total, while CH4
    // and N2O still count. An energy of 0.5 TJ at 100 t per TJ gives biogenic 50 and co2 0.
    const bool biogenic = as_flag(member(definition, "biogenic"));
    const double c = biogenic ? 0.0 : *co2;
    // Floating-point addition depends on grouping, so rearranging these sums can change the last
    // digits of the result.
    outcome.factor =
        (energy_per_unit * (((*n2o * n2o_gwp) / 1000.0) + (((*ch4 * ch4_gwp) / 1000.0) + c))) *
        1000.0;
    const double energy = amount * energy_per_unit;
    const double carbon = energy * *co2;
    outcome.biogenic = biogenic ? carbon : 0.0;
    outcome.co2 = biogenic ? 0.0 : carbon;
    n2o_mass = (*n2o * energy) / 1000.0;
    ch4_mass = (*ch4 * energy) / 1000.0;
    outcome.energy = energy;
  }

  // From here on CH4 and N2O are CO2 equivalents, so the three gases can be added.
  outcome.n2o = n2o_gwp * n2o_mass;
  outcome.ch4 = ch4_gwp * ch4_mass;
  outcome.value = outcome.n2o + (outcome.co2 + outcome.ch4);
  // One overflowing figure makes the whole result invalid, so no partial set of gases is reported.
  const bool all_reportable = reportable(outcome.co2) && reportable(outcome.ch4) &&
                              reportable(outcome.n2o) && reportable(outcome.factor) &&
                              reportable(outcome.biogenic) && reportable(outcome.value) &&
                              (!outcome.energy || reportable(*outcome.energy));
  return all_reportable ? outcome : status_only(status::kInvalid);
}

}  // namespace

OperationError calc(const Value& request, wire::JsonWriter& data) {
  const Value* definition = member(&request, "definition");
  const Value* row_value = member(&request, "row");
  const Value* context_value = member(&request, "context");

  const std::string_view row_status = as_text(member(row_value, "status"));
  if (!is_input_status(row_status)) return wire::error::kInvalidStatus;
  // "unknown" and "na" are returned as they came, before the definition or context is looked at.
  if (!same_text(row_status, status::kEntered)) {
    write_status_only(data, row_status);
    return std::nullopt;
  }

  const Row row{
      .amount = as_quantity_text(member(row_value, "amount")),
      .unit = as_text(member(row_value, "unit")),
      .factor = as_quantity_text(member(row_value, "factor")),
      .source = as_text(member(row_value, "source")),
      .density = as_quantity_text(member(row_value, "density")),
      .supplier = as_text(member(row_value, "supplier")),
  };

  const std::optional<std::uint64_t> scope = wire::as_whole_number(member(definition, "scope"));
  if (!scope) return wire::error::kInvalidScope;
  // Must come before the checks below, since a Scope 3 row needs neither units nor suppliers nor a
  // factor context.
  if (*scope == 3) {
    write_outcome(scope3_legacy_row(row_value, row), data);
    return std::nullopt;
  }
  if (*scope != 1 && *scope != 2) return wire::error::kInvalidScope;

  // Every failed check below ends in a status result; `finish` writes it.
  auto finish = [&data](std::string_view status) -> OperationError {
    write_status_only(data, status);
    return std::nullopt;
  };

  const std::string_view id = as_text(member(definition, "id"));
  const bool fixed_gwp = same_text(id, "sf6") || same_text(id, "nf3");
  const Value* gwp = member(definition, "gwp");
  // The rule runs both ways: the two fixed gases need a positive `gwp`, and another activity that
  // is given one is refused.
  if (fixed_gwp ? !is_positive(as_number(gwp)) : is_given(gwp)) {
    return finish(status::kMissingFactor);
  }

  // Checked even for a fixed gas, so an unknown text is an error there too, although the fixed gas
  // then takes precedence over the custom kind.
  const std::string_view custom_text = as_text(member(definition, "custom"));
  CustomKind custom = CustomKind::None;
  if (same_text(custom_text, "direct")) {
    custom = CustomKind::Direct;
  } else if (same_text(custom_text, "gwp")) {
    custom = CustomKind::Gwp;
  } else if (same_text(custom_text, "energy")) {
    custom = CustomKind::Energy;
  } else if (!custom_text.empty()) {
    return wire::error::kInvalidCustomKind;
  }
  // An unrecognised id falls through to combustion and must therefore carry a positive `ncv`
  // below.
  const Kind kind = fixed_gwp                    ? Kind::FixedGwp
                    : custom != CustomKind::None ? Kind::Custom
                    : same_text(id, "electric")  ? Kind::Electricity
                    : same_text(id, "gas")       ? Kind::NaturalGas
                                                 : Kind::Combustion;

  const Value* units = member(definition, "units");
  if (units == nullptr || units->kind != wire::Kind::Array) return wire::error::kMissingUnits;
  for (const Value& unit : units->items()) {
    if (unit.kind != wire::Kind::String) return wire::error::kInvalidUnit;
  }

  // Fixed and custom kinds skip this because they use a single factor.
  const bool needs_co2 = kind == Kind::Combustion || kind == Kind::NaturalGas;
  if (needs_co2 || kind == Kind::Electricity) {
    if ((needs_co2 && !is_non_negative(as_number(member(definition, "co2")))) ||
        !is_non_negative(as_number(member(definition, "ch4"))) ||
        !is_non_negative(as_number(member(definition, "n2o")))) {
      return finish(status::kMissingFactor);
    }
  }
  if (kind == Kind::Combustion && !is_positive(as_number(member(definition, "ncv")))) {
    return finish(status::kMissingFactor);
  }
  const Value* density = member(definition, "density");
  // The six listed fuels need a density in the definition, whatever the row's unit; other
  // activities may omit it, but a given one must be valid.
  if ((is_given(density) || is_density_fuel(id)) && !is_valid_density(as_number(density))) {
    return finish(status::kMissingDensity);
  }
  const Value* biogenic = member(definition, "biogenic");
  // Biomass must be flagged biogenic, or its carbon would be counted in the total.
  if ((same_text(id, "biomass") && !as_flag(biogenic)) ||
      (is_given(biogenic) && biogenic->kind != wire::Kind::True &&
       biogenic->kind != wire::Kind::False)) {
    return finish(status::kMissingFactor);
  }

  const Value* suppliers = member(context_value, "suppliers");
  if (suppliers == nullptr || suppliers->kind != wire::Kind::Array) {
    return wire::error::kMissingSuppliers;
  }
  // Suppliers are checked for each kind of activity, not only electricity. The count is tested
  // before an item is read; an empty list passes.
  for (const Value& supplier : suppliers->items()) {
    if (supplier.kind != wire::Kind::Array || supplier.count() == 0 ||
        supplier.item(0)->kind != wire::Kind::String) {
      return wire::error::kInvalidSupplier;
    }
    if (supplier.count() < 3 || !is_non_negative(as_number(supplier.item(2)))) {
      return wire::error::kInvalidSupplierFactor;
    }
  }

  Context context{.suppliers = suppliers};
  const std::optional<double> ch4_gwp = as_number(member(context_value, "ch4Gwp"));
  const std::optional<double> n2o_gwp = as_number(member(context_value, "n2oGwp"));
  const std::optional<double> gas_ratio = as_number(member(context_value, "gasRatio"));
  const std::optional<double> oil_density = as_number(member(context_value, "oilDensity"));
  const std::optional<double> grid_co2 = as_number(member(context_value, "gridCo2"));
  for (const std::optional<double>& number : {ch4_gwp, n2o_gwp, gas_ratio, oil_density, grid_co2}) {
    // A missing or negative number is a request error, while a zero or too large one passes here
    // and becomes missingFactor below.
    if (!is_non_negative(number)) return wire::error::kInvalidFactorContext;
  }
  context.ch4_gwp = *ch4_gwp;
  context.n2o_gwp = *n2o_gwp;
  context.gas_ratio = *gas_ratio;
  context.oil_density = *oil_density;
  // Applies to custom and fixed kinds too: a gas ratio of 1.2 stops a row that never uses it.
  if (context.oil_density > kMaxDensity || context.gas_ratio > 1.0 || context.ch4_gwp == 0.0 ||
      context.n2o_gwp == 0.0 || context.gas_ratio == 0.0 || context.oil_density == 0.0) {
    return finish(status::kMissingFactor);
  }

  // A density typed for oil in litres needs a source; with a blank density the row can still use
  // the context's.
  if (same_text(id, "oil") && same_text(row.unit, "L") && !is_blank(row.density) &&
      is_blank(row.source)) {
    return finish(status::kMissingDensity);
  }
  const std::optional<double> amount = parse_quantity(row.amount);
  // Tested last, so a row with both a bad unit and a missing factor reports the factor.
  if (!amount || !unit_allowed(*units, row.unit)) return finish(status::kInvalid);

  if (kind == Kind::FixedGwp || kind == Kind::Custom) {
    write_outcome(fixed_or_custom(kind, custom, definition, row, *amount), data);
  } else {
    write_outcome(gas_split(kind, definition, row, context, *amount), data);
  }
  return std::nullopt;
}

}  // namespace tallyfern
