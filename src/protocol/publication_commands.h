#pragma once

namespace tervala {

class CommandTable;
class RequestContext;

// "publl"/"pubde" with "Disp": publish or withdraw the timetable of a date.
void handleTimetablePublish(RequestContext& request);
void handleTimetableWithdraw(RequestContext& request);
// "publl"/"pubde" with "Stol": publish or withdraw one numbered menu part.
void handleMenuPublish(RequestContext& request);
void handleMenuWithdraw(RequestContext& request);

void registerPublicationCommands(CommandTable& table);

}  // namespace tervala
