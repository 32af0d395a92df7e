// Operation `calc`: one Scope 1 or Scope 2 activity row (or a Scope 3 legacy row) with its
// activity definition and the factor context, turned into emissions by gas.
#pragma once

#include "wire/errors.h"
#include "wire/json_value.h"
#include "wire/json_writer.h"

namespace tallyfern {

wire::OperationError calc(const wire::Value& request, wire::JsonWriter& data);

}  // namespace tallyfern
