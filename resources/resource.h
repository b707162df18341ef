/* Numbers of the program's resources and of the controls on its dialogs.
   Read by the resource compiler and by C++, so plain #defines only. */
#ifndef ORVEX_RESOURCES_RESOURCE_H
#define ORVEX_RESOURCES_RESOURCE_H

/* Dialog templates */
#define IDD_ORVEXGUI_DIALOG 102 /* connection window */
#define IDD_CREATE_DIALOG 103   /* create-connection wizard */
#define IDD_REMOVE_DIALOG 104   /* remove-connection wizard */

/* Bitmaps */
#define IDB_WIZARD 113 /* tall picture along the wizards' left edge */
#define IDB_BANNER 129 /* banner at the top of the connection window */

/* Icons */
#define IDI_IDLE 128       /* globe with a monitor */
#define IDI_BUSY 1011      /* two circling arrows */
#define IDI_CONNECTED 1012 /* globe with two monitors and a plug */

/* Controls. Labels carry the number of the text they show. */
#define IDC_STATIC (-1)
#define IDC_PROTOCOL_LABEL 220
#define IDC_SERVER_LABEL 222
#define IDC_USER_LABEL 225
#define IDC_PASSWORD_LABEL 228
#define IDC_CREATE_INTRO 261
#define IDC_REMOVE_INTRO 281
#define IDC_SUBMIT_LOG 1002
#define IDC_LOG 1004
#define IDC_SERVER 1005
#define IDC_USER 1006
#define IDC_PASSWORD 1007
#define IDC_PROTOCOL 1008
#define IDC_DESKTOP_SHORTCUT 1009
#define IDC_CONNECTIONS 1010

#endif
