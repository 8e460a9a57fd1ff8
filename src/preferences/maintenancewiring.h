#pragma once
// The maintenance tools: the traffic log's window against the logger, and the about box against
// the update check. The controller wires them with these functions; a test that needs these
// wires builds them with them too.

class AboutNimbletalker;
class ChatterlyHttpUpdate;
class LoggerXML;
class XMLWindow;

// the traffic as the logger wrote it (secrets replaced), queued from the logging thread; while
// the window is hidden the logger holds it
void wireLogWindow(LoggerXML *logger, XMLWindow *window);
// the box's request for a check, and how the check ended for the user who asked
void wireUpdateCheck(AboutNimbletalker *box, ChatterlyHttpUpdate *checker);
