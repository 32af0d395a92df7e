/*
 * Values Scope 3 rows in tonnes of CO2e. `entry_value` does the calculation for both operations:
 * `entry` writes its result or null, and `category` adds up the rows that have one. An incomplete
 * row is not an error; it is counted as missing.
 */
#include "scope3.h"

#include <array>
#include <cstdint>

#include "status.h"
#include "wire/members.h"
#include "wire/quantity.h"
#include "wire/text.h"

namespace tallyfern {

using wire::as_quantity_text;
using wire::as_text;
using wire::member;

namespace {

// Keep the size equal to the number of texts: a larger size would add empty entries, and a blank
// unit would then match.
constexpr std::array<std::string_view, 16> kScope3Units = {
    "t CO₂e", "kg CO₂e", "EUR", "kg",   "t",     "km", "passenger-km", "tonne-km",
    "kWh",    "MWh",     "L",   "unit", "night", "m³", "kWh NCV",      "MJ NCV"};

}  // namespace

bool is_scope3_unit(std::string_view unit) {
  for (const std::string_view known : kScope3Units) {
    if (wire::same_text(unit, known)) return true;
  }
  return false;
}

std::optional<double> direct_unit_factor(std::string_view unit) {
  if (wire::same_text(unit, "t CO₂e")) return 1000.0;
  if (wire::same_text(unit, "kg CO₂e")) return 1.0;
  return std::nullopt;
}

std::optional<double> entry_value(const wire::Value* row) {
  if (wire::is_blank(as_text(member(row, "source")))) return std::nullopt;
  const std::string_view unit = as_text(member(row, "unit"));
  if (!is_scope3_unit(unit)) return std::nullopt;
  const std::optional<double> amount =
      wire::parse_quantity(as_quantity_text(member(row, "amount")));
  if (!amount) return std::nullopt;
  // A direct unit overrides whatever factor the row carries.
  std::optional<double> factor = direct_unit_factor(unit);
  if (!factor) factor = wire::parse_quantity(as_quantity_text(member(row, "factor")));
  if (!factor) return std::nullopt;
  // Factors are in kg, results in tonnes: 250 km at 0.2 gives 0.05, and 3 t CO₂e gives 3 * 1000 /
  // 1000 = 3.
  return (*amount * *factor) / 1000.0;
}

wire::OperationError entry(const wire::Value& request, wire::JsonWriter& data) {
  // Tests whether a value exists, so a calculated zero is written as a number, not null.
  if (const std::optional<double> value = entry_value(member(&request, "row"))) {
    data.number(*value);
  } else {
    data.null();
  }
  return std::nullopt;
}

wire::OperationError category(const wire::Value& request, wire::JsonWriter& data) {
  const std::string_view status = as_text(member(&request, "status"));
  if (!is_input_status(status)) return wire::error::kInvalidStatus;
  if (!wire::same_text(status, status::kEntered)) {
    write_status_only(data, status);
    return std::nullopt;
  }
  const wire::Value* rows = member(&request, "rows");
  if (rows == nullptr || rows->kind != wire::Kind::Array) return wire::error::kInvalidRows;
  double sum = 0.0;
  std::uint64_t records = 0;
  for (const wire::Value& row : rows->items()) {
    if (const std::optional<double> value = entry_value(&row)) {
      sum = sum + *value;
      ++records;
    }
  }
  // Cannot wrap below zero, as each row adds at most one record. Four rows with three valued leave
  // one missing.
  const std::uint64_t missing = rows->count() - records;
  data.begin_object();
  data.key("missing");
  data.count(missing);
  data.key("records");
  data.count(records);
  data.key("status");
  // An empty list, or one without a valued row, is invalid and carries no `value` key.
  data.string(records > 0 ? status::kIncluded : status::kInvalid);
  if (records > 0) {
    data.key("value");
    data.number(sum);
  }
  data.end_object();
  return std::nullopt;
}

}  // namespace tallyfern
