/*
 * Platform services for plug-ins that the plug-in API does not carry: the
 * modal message box, the wait cursor, whether a desktop window is there to
 * own a plug-in's own dialogs, and whether the last box exchange got its
 * whole reply. The program exports them next to the API and
 * forwards them to whatever front end runs (the desktop window or a terminal).
 */
#ifndef CALVEX_PLATFORM_H
#define CALVEX_PLATFORM_H

#include "CalvexApi.h"

#ifdef __cplusplus
extern "C" {
#endif

enum { CALVEX_ICON_NONE, CALVEX_ICON_ERROR, CALVEX_ICON_WARNING, CALVEX_ICON_QUESTION, CALVEX_ICON_INFORMATION };
enum {
  CALVEX_BUTTONS_OK,
  CALVEX_BUTTONS_OK_CANCEL,
  CALVEX_BUTTONS_YES_NO,
  CALVEX_BUTTONS_YES_NO_CANCEL,
  CALVEX_BUTTONS_ABORT_RETRY_IGNORE,
  CALVEX_BUTTONS_RETRY_CANCEL
};
enum {
  CALVEX_ANSWER_OK,
  CALVEX_ANSWER_CANCEL,
  CALVEX_ANSWER_YES,
  CALVEX_ANSWER_NO,
  CALVEX_ANSWER_ABORT,
  CALVEX_ANSWER_RETRY,
  CALVEX_ANSWER_IGNORE
};

/** Shows a modal message box titled like the program's own; returns the
 *  CALVEX_ANSWER_ of the pressed button. Unknown icons and button sets count
 *  as none and OK. */
CALVEX_API int CalvexMessageBox(const char16_t* text, int icon, int buttons);
/** Shows (on != 0) or removes the wait cursor. */
CALVEX_API void CalvexWaitCursor(int on);
/** 1 when the last ReadBuffer got the whole reply it asked for; 0 when the
 *  box answered short or not at all, or there is no box. ReadBuffer's own
 *  result says nothing about it, so a plug-in asks here before it takes the
 *  reply bytes for the box's answer. */
CALVEX_API int CalvexExchangeComplete(void);
/** 1 when a desktop window is there to own a plug-in's dialogs. */
CALVEX_API int CalvexHasDesktopWindow(void);

#ifdef __cplusplus
}
#endif

#endif
