/*
 * Builds JSON text by joining pieces that are already JSON, which keeps object keys in insertion
 * order. Plain values pass through text() first; addText and arrayText insert their input
 * unchanged, so the caller must supply valid JSON there.
 */
#include "src/core/json_text.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace brivan::json {

QString text(const QJsonValue &value) {
  // A document holds only objects and arrays: wrap the value in one and cut it out.
  const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
  // Cuts off the array's brackets: 5 is written as "[5]" and leaves "5".
  return QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
}

OrderedObject &OrderedObject::add(const QString &key, const QJsonValue &value) {
  return addText(key, json::text(value));
}

OrderedObject &OrderedObject::addText(const QString &key, const QString &jsonText) {
  members_.emplace_back(key, jsonText);
  return *this;
}

// Keys are escaped here, while values were made into text when added. A key added twice is written
// twice.
QString OrderedObject::text() const {
  QString out = QStringLiteral("{");
  for (std::size_t i = 0; i < members_.size(); ++i) {
    if (i) out += QLatin1Char(',');
    out += json::text(members_[i].first) + QLatin1Char(':') + members_[i].second;
  }
  return out + QLatin1Char('}');
}

QString arrayText(const std::vector<QString> &members) {
  QString out = QStringLiteral("[");
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (i) out += QLatin1Char(',');
    out += members[i];
  }
  return out + QLatin1Char(']');
}

}  // namespace brivan::json
