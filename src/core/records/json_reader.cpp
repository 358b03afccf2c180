/*
 * Parses JSON with simdjson and rebuilds its DOM recursively as Qt CBOR values, leaving the result
 * undefined with an error text when parsing fails.
 */
#include "core/records/json_reader.h"

#include <QCborArray>
#include <QCborMap>
#include <simdjson.h>

namespace rec {
namespace {

QString to_qstring(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// A repeated object key keeps the place of its first occurrence but takes the last value, so
// {"a":1,"b":2,"a":3} becomes a=3, b=2.
QCborValue convert(simdjson::dom::element el) {
  using simdjson::dom::element_type;
  switch (el.type()) {
    case element_type::OBJECT: {
      QCborMap out;
      for (auto field : simdjson::dom::object(el)) out[to_qstring(field.key)] = convert(field.value);
      return out;
    }
    case element_type::ARRAY: {
      QCborArray out;
      for (auto child : simdjson::dom::array(el)) out.append(convert(child));
      return out;
    }
    case element_type::STRING:
      return to_qstring(std::string_view(el));
    case element_type::INT64:
      return static_cast<qint64>(int64_t(el));
    case element_type::UINT64:
      // Past the signed range: keep the magnitude as a real.
      return static_cast<double>(uint64_t(el));
    case element_type::DOUBLE:
      return double(el);
    case element_type::BOOL:
      return bool(el);
    case element_type::NULL_VALUE:
      return QCborValue(QCborValue::Null);
  }
  return {};
}

}  // namespace

JsonReadResult read_json(const QByteArray& text) {
  JsonReadResult result;
  simdjson::dom::parser parser;
  // simdjson reads a little beyond the end of its input, so the text is copied into a buffer with
  // spare room.
  simdjson::padded_string padded(text.constData(), static_cast<size_t>(text.size()));
  simdjson::dom::element root;
  const auto error = parser.parse(padded).get(root);
  if (error) {
    result.error = QString::fromUtf8(simdjson::error_message(error));
    return result;
  }
  // Elements point into memory the parser owns, so the whole tree is converted before the parser
  // goes out of scope.
  result.value = convert(root);
  result.ok = true;
  return result;
}

}  // namespace rec
