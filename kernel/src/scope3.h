// Scope 3 entries: one quantity in a Scope 3 unit times a factor in kg CO2e per unit, or an
// emission figure already in t CO2e or kg CO2e. Operations `entry` and `category`.
#pragma once

#include <optional>
#include <string_view>

#include "wire/errors.h"
#include "wire/json_value.h"
#include "wire/json_writer.h"

namespace tallyfern {

// True for the sixteen Scope 3 unit texts, compared byte for byte.
bool is_scope3_unit(std::string_view unit);

// kg CO2e per unit for the two direct units ("t CO₂e", "kg CO₂e"); nothing for other units.
std::optional<double> direct_unit_factor(std::string_view unit);

// The emissions of one entry in t CO2e, or nothing when it is undocumented or incomplete.
std::optional<double> entry_value(const wire::Value* row);

// `entry`: the value of `row`, or null.
wire::OperationError entry(const wire::Value& request, wire::JsonWriter& data);

// `category`: the sum over the valued entries of `rows` with the counts of valued and missing.
wire::OperationError category(const wire::Value& request, wire::JsonWriter& data);

}  // namespace tallyfern
