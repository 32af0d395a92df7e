/*
 * Parses a request, runs the operation it names and wraps the result in an envelope. The operation
 * writes directly into the response, so a failure has to discard what is already there.
 */
#include "wire/dispatch.h"

#include "activity_calculation.h"
#include "scope3.h"
#include "wire/errors.h"
#include "wire/json_reader.h"
#include "wire/json_writer.h"
#include "wire/members.h"
#include "wire/text.h"

namespace tallyfern::wire {

namespace {

OperationError run(const Value& request, JsonWriter& data) {
  const std::string_view op = as_text(member(&request, "op"));
  if (same_text(op, "calc")) return calc(request, data);
  if (same_text(op, "entry")) return entry(request, data);
  if (same_text(op, "category")) return category(request, data);
  return error::kUnknownOperation;
}

void write_failure(ByteBuffer& response, std::string_view message) {
  // Drops the opening `data` key and anything the operation wrote before failing; otherwise the
  // error would follow a broken fragment.
  response.clear();
  response.append("{\"error\":");
  write_string(response, message);
  response.append(",\"ok\":false}");
}

}  // namespace

void execute_request(std::string_view request, ByteBuffer& response) {
  response.clear();
  JsonDocument document;
  if (!parse_json(request, document)) {
    write_failure(response, error::kInvalidJson);
    return;
  }
  response.append("{\"data\":");
  JsonWriter data(response);
  // A status result such as missingFactor is not a failure here and keeps `ok` true.
  if (const OperationError failure = run(document.root(), data)) {
    write_failure(response, *failure);
    return;
  }
  response.append(",\"ok\":true}");
}

}  // namespace tallyfern::wire
