// The fixed messages of the failure envelope.
#pragma once

#include <optional>
#include <string_view>

namespace tallyfern::wire {

namespace error {
inline constexpr std::string_view kInvalidJson = "Invalid JSON";
inline constexpr std::string_view kUnknownOperation = "Unknown operation";
inline constexpr std::string_view kInvalidStatus = "Invalid status";
inline constexpr std::string_view kInvalidRows = "Invalid rows";
inline constexpr std::string_view kInvalidScope = "Invalid scope";
inline constexpr std::string_view kInvalidCustomKind = "Invalid custom kind";
inline constexpr std::string_view kMissingUnits = "Missing units";
inline constexpr std::string_view kInvalidUnit = "Invalid unit";
inline constexpr std::string_view kMissingSuppliers = "Missing suppliers";
inline constexpr std::string_view kInvalidSupplier = "Invalid supplier";
inline constexpr std::string_view kInvalidSupplierFactor = "Invalid supplier factor";
inline constexpr std::string_view kInvalidFactorContext = "Invalid factor context";
}  // namespace error

// What an operation returns: nothing when it wrote its result, else the wire error.
using OperationError = std::optional<std::string_view>;

}  // namespace tallyfern::wire
