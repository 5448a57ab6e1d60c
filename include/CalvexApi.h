/*
 * The plug-in API of Calvex: the 27 functions the program exports to its
 * handler plug-ins. A plug-in includes this header, leaves the functions
 * undefined, and gets them from the running program when it is loaded.
 *
 * Rules every function keeps:
 * - Texts are NUL-terminated UTF-16 strings. Texts passed in belong to the
 *   caller; the program copies what it keeps. Texts returned belong to the
 *   program.
 * - Every call comes from the thread that runs the device functions.
 * - Results are small integers; nothing is thrown, except that
 *   DevicePropertySet on an existing property with a text that does not parse
 *   abandons the running device function (the program has told the user).
 */
#ifndef CALVEX_API_H
#define CALVEX_API_H

#ifdef __cplusplus
extern "C" {
#else
#include <uchar.h>
#endif

#define CALVEX_API __attribute__((visibility("default")))

/** A registered handler, as returned by AddDeviceHandler; 0 means none. */
typedef void* CalvexHandle;
/** A device function of a plug-in: no arguments, an int result. */
typedef int (*CalvexEntry)(void);

/** Adds a device function to the handler. 1 added; 0 for an unknown handle or
 *  a name that any handler already has (the user is told). */
CALVEX_API int AddDeviceFunction(CalvexHandle handler, const char16_t* name, CalvexEntry entry,
                                 const char16_t* description, int image);
/** Registers a handler; 0 when a handler of that name (ASCII case ignored) exists. */
CALVEX_API CalvexHandle AddDeviceHandler(const char16_t* name);
/** The DUT buffer's word at index, or -1 outside the buffer. */
CALVEX_API int BufferRead(int index);
/** Number of words of the DUT buffer. */
CALVEX_API int BufferSize(void);
/** Word size of the DUT buffer in bits. */
CALVEX_API int BufferWordSize(void);
/** Stores the masked value and clears the word's flag; 1 written, 0 outside the buffer. */
CALVEX_API int BufferWrite(int index, int value);
/** Sets the word's flag to the low 8 bits of flag; 1 written, 0 outside the buffer. */
CALVEX_API int BufferWriteFlag(int index, int flag);
/** Replaces the caption bar's text. */
CALVEX_API void Caption(const char16_t* text);
/** Closes both pipes to the box. */
CALVEX_API int ClosePipes(void);
/** Number of items of the device property's list; 0 for a single value or no property. */
CALVEX_API int DevPropListItems(const char16_t* name);
/** Sets the device property from a value text: 0 no device open (or a new
 *  property whose text does not parse), 1 existing property set, 2 created. */
CALVEX_API int DevicePropertySet(const char16_t* name, const char16_t* value);
/** The property's comment; empty text when there is no such property. */
CALVEX_API const char16_t* GetDevPropComment(const char16_t* name);
/** The real reading of the value, or of list item index; 0.0 when absent. */
CALVEX_API double GetDevPropDouble(const char16_t* name, int index);
/** The integer reading of the value, or of list item index; 0 when absent. */
CALVEX_API int GetDevPropInt(const char16_t* name, int index);
/** The value's text, or list item index's text; null when absent. Valid until
 *  the property is set again or the device closes. */
CALVEX_API const char16_t* GetDevPropString(const char16_t* name, int index);
/** 1 when the property exists and is a list. */
CALVEX_API int IsDevPropList(const char16_t* name);
/** 1 when the property exists. */
CALVEX_API int IsDeviceProperty(const char16_t* name);
/** Appends a line to the output pane. */
CALVEX_API int Msg(const char16_t* text);
/** Opens both pipes to the box: 1 open, 0 not. */
CALVEX_API int OpenPipes(void);
/** Runs the box's pin test over the pin mask. */
CALVEX_API int OpensShorts(int pinMask);
/** Sets the progress text and position (0 to 100). */
CALVEX_API void ProgressBar(const char16_t* text, int position);
/** One exchange with the box over open pipes. */
CALVEX_API int ReadBuffer(unsigned char* request, int requestLength, unsigned char* reply, int replyLength);
/** Reads the box's pin state. */
CALVEX_API int ReadPin(void);
/** Removes the handler and its functions; 1 removed, 0 for a handle that is not registered. */
CALVEX_API int RemoveDeviceHandler(CalvexHandle handler);
/** Sets the socket's pin configuration (pipes closed). */
CALVEX_API void SetConfig(int a, int b, int c, int d, int e);
/** Sets the property's comment (null gives empty text); 1 set, 0 no such property. */
CALVEX_API int SetDevPropComment(const char16_t* name, const char16_t* comment);
/** Sets the socket's supply voltage in millivolts (pipes closed). */
CALVEX_API void SetVCC(int millivolts);

#ifdef __cplusplus
}
#endif

#endif
