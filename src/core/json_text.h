#pragma once

#include <QJsonValue>
#include <QString>

#include <utility>
#include <vector>

namespace brivan::json {

// The JSON text of any value, primitives included: the host's one way from a
// value to the text a page receives.
[[nodiscard]] QString text(const QJsonValue &value);

// A JSON object written with its keys in the order given (a QJsonObject sorts
// them). Values are already JSON text.
class OrderedObject final {
 public:
  OrderedObject &add(const QString &key, const QJsonValue &value);
  OrderedObject &addText(const QString &key, const QString &jsonText);
  [[nodiscard]] QString text() const;

 private:
  std::vector<std::pair<QString, QString>> members_;
};

// A JSON array of members that are already JSON text, in order.
[[nodiscard]] QString arrayText(const std::vector<QString> &members);

}  // namespace brivan::json
