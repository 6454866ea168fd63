// Precompiled headers of the core library: Qt Core, Gui and Xml only.
#pragma once
#include <QtCore/QtCore>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtXml/QDomDocument>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
