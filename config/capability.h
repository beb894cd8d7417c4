#pragma once

#include <QString>
#include <QStringList>

namespace brivan::config {

// The framework commands ("plugin:<facility>|<command>") the page of window
// "main" may call. Nothing else is granted to anyone.
const QStringList &grantedCommands();

// True when `key` is granted, the caller is window "main" and its page is one of
// the app's own documents.
bool capabilityAllows(const QString &key, const QString &windowLabel, bool appDocument);

// The opener opens an address only when it matches one of
// "mailto:*", "tel:*", "http://*", "https://*".
bool openerScopeAllows(const QString &url);

}  // namespace brivan::config
