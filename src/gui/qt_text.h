#pragma once
#include <QString>
#include <string>

#include "common/cp1251.h"

namespace tervala {

// The core's windows-1251 texts at the Qt edge.
inline QString toQt(const std::string& cp1251) { return QString::fromStdString(cp1251ToUtf8(cp1251)); }
inline std::string fromQt(const QString& text) { return utf8ToCp1251(text.toStdString()); }

}  // namespace tervala
