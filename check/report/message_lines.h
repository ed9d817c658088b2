#ifndef PELLWORTH_CHECK_MESSAGE_LINES_H_
#define PELLWORTH_CHECK_MESSAGE_LINES_H_

#include <string>

// A message box's text (or the VM's), each of its lines indented by "    | ";
// a line feed shows as \n.
void messageLines(std::string* out, const std::string& message);

#endif  // PELLWORTH_CHECK_MESSAGE_LINES_H_
