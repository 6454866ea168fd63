#pragma once
// What the process sets for its whole run before the application object exists. The
// program's main calls it, and so do the test and benchmark mains: what they draw, read and
// write then happens under the settings the program really runs with.
//
// The display platform is not part of it: the program asks for X11 first, tests and
// benchmarks for Qt's offscreen platform.

namespace StartupSettings {

void beforeApplication();

} // namespace StartupSettings
