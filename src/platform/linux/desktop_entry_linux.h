#pragma once

#include <QString>

namespace brivan::platform::linux_desktop {

// One argument of an Exec line, quoted by the desktop-entry rules: wrapped in
// double quotes when it holds a reserved character, with '"', '`', '$' and '\'
// escaped inside the quotes, '%' doubled, and the result escaped once more as a
// desktop-entry string value.
QString quoteExecArgument(const QString &argument);

struct UrlSchemeEntry {
  QString name;  // shown name
  QString comment;
  QString executable;  // absolute path of the program
  QString scheme;      // "brivan"
};

// A hidden application entry that opens links of the scheme with the program,
// the link passed as its one argument.
QString urlSchemeDesktopEntry(const UrlSchemeEntry &entry);

// "x-scheme-handler/<scheme>"
QString schemeMimeType(const QString &scheme);

}  // namespace brivan::platform::linux_desktop
